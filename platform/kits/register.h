// The kits' component classes, for the registry of level data.
#pragma once

namespace eng {

class Registry;

/// KitProjectile.
void RegisterKitComponents(Registry& registry);

}  // namespace eng
