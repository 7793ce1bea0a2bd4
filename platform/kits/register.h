// The kits' component classes, for the registry of level data.
#pragma once

namespace eng {

class Registry;

/// KitProjectile and the weapons kit: Damage, DamageManager, FlightOnDead, HomingMissile.
void RegisterKitComponents(Registry& registry);

}  // namespace eng
