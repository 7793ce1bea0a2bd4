// Component classes of the player's tank, for level data.
#pragma once

namespace eng {
class Registry;
}

void RegisterTankComponents(eng::Registry& registry);
