// Component classes of the world's props and scenery, for level data.
#pragma once

namespace eng {
class Registry;
}

void RegisterWorldComponents(eng::Registry& registry);
