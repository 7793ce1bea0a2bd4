/*
 * Adds the kits' component classes to the given registry, one call per class, so a new kit
 * component needs its own line here.
 */
#include "platform/kits/register.h"

#include "platform/core/registry.h"
#include "platform/kits/damage.h"
#include "platform/kits/damage_manager.h"
#include "platform/kits/flight_on_dead.h"
#include "platform/kits/homing_missile.h"
#include "platform/kits/kit_projectile.h"

namespace eng {

void RegisterKitComponents(Registry& registry) {
    registry.Register<KitProjectile>();
    registry.Register<Damage>();
    registry.Register<DamageManager>();
    registry.Register<FlightOnDead>();
    registry.Register<HomingMissile>();
}

}  // namespace eng
