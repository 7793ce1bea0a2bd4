#pragma once

namespace eng {
class Registry;
}

/// Registers the component classes of the services folder.
void RegisterServicesComponents(eng::Registry& registry);
