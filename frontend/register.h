#pragma once

namespace eng {
class Registry;
}

/// Registers the component classes of the front-end folder.
void RegisterFrontendComponents(eng::Registry& registry);
