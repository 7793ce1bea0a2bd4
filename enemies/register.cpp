#include "enemies/register.h"

#include "enemies/ai_destroyed_turret.h"
#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/ai_tank_heady_behaviour.h"
#include "enemies/tank_waypoint_editor.h"
#include "platform/core/registry.h"

void RegisterEnemiesComponents(eng::Registry& registry) {
    registry.Register<AITankBodyBehaviour>();
    registry.Register<AITankHeadyBehaviour>();
    registry.Register<AIDestroyedTurret>();
    registry.Register<TankWaypointEditor>();
}
