/*
 * Makes the enemy component classes, and the player's PatriotSwitch with them, known to the
 * engine's registry in one call, so that level data can name them.
 */
#include "enemies/register.h"

#include "enemies/ai_destroyed_turret.h"
#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/ai_tank_heady_behaviour.h"
#include "enemies/air_burst.h"
#include "enemies/hit_receiver.h"
#include "enemies/bunker_behaviour.h"
#include "enemies/f16_behaviour.h"
#include "enemies/f16_health_behaviour.h"
#include "enemies/fighter_missile_behaviour.h"
#include "enemies/heli_behaviour.h"
#include "enemies/heli_rocket_behaviour.h"
#include "enemies/missile_behaviour.h"
#include "enemies/patriot_switch.h"
#include "enemies/soldier_behaviour.h"
#include "enemies/tank_waypoint_editor.h"
#include "platform/core/registry.h"

// Each class is passed only as a template argument, so its header must be included above. A new
// component of this folder needs both the include and a line here; the public header gets by with
// a forward declaration of the registry.
void RegisterEnemiesComponents(eng::Registry& registry) {
    registry.Register<AITankBodyBehaviour>();
    registry.Register<AITankHeadyBehaviour>();
    registry.Register<AIDestroyedTurret>();
    registry.Register<TankWaypointEditor>();
    registry.Register<BunkerBehaviour>();
    registry.Register<SoldierBehaviour>();
    registry.Register<HeliBehaviour>();
    registry.Register<HeliRocketBehaviour>();
    registry.Register<F16Behaviour>();
    registry.Register<F16HealthBehaviour>();
    registry.Register<FighterMissileBehaviour>();
    registry.Register<MissileBehaviour>();
    registry.Register<HitReceiver>();
    registry.Register<AirBurst>();
    registry.Register<PatriotSwitch>();
}
