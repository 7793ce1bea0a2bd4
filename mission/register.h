#pragma once

namespace eng {
class Registry;
}

/// Registers the component classes of the mission folder.
void RegisterMissionComponents(eng::Registry& registry);
