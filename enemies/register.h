// Component classes of the enemies, for level data.
#pragma once

namespace eng {
class Registry;
}

void RegisterEnemiesComponents(eng::Registry& registry);
