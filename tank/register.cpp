/*
 * Makes the tank's component classes known to the engine's registry, one Register call per class.
 * The test helpers are registered beside the game components, so test scenes can use them through
 * the same call.
 */
#include "tank/register.h"

#include "platform/core/registry.h"
#include "tank/aim_assist.h"
#include "tank/camera_move.h"
#include "tank/camera_shake.h"
#include "tank/crawler_behaviour_ex.h"
#include "tank/crawler_controller.h"
#include "tank/player_controls.h"
#include "tank/damage_upwards.h"
#include "tank/engine_sound.h"
#include "tank/player_tank_behaviour.h"
#include "tank/shell_behaviour.h"
#include "tank/shell_tracer.h"
#include "tank/smooth_follow.h"
#include "tank/test_blast_effect.h"
#include "tank/test_shell_launcher.h"
#include "tank/test_tank_monitor.h"
#include "tank/test_target.h"
#include "tank/track_dust.h"
#include "tank/turret_behaviour.h"

// Each class appears here only as a template argument, so a new component needs both its header
// among the includes and its own line in this list. The registry is borrowed for the length of the
// call and nothing is kept afterwards.
void RegisterTankComponents(eng::Registry& registry) {
    registry.Register<CrawlerBehaviourEx>();
    registry.Register<CameraMove>();
    registry.Register<SmoothFollow>();
    registry.Register<TurretBehaviour>();
    registry.Register<PlayerTankBehaviour>();
    registry.Register<DamageUpwards>();
    registry.Register<CrawlerController>();
    registry.Register<PlayerControls>();
    registry.Register<AimAssist>();
    registry.Register<ShellBehaviour>();
    registry.Register<TestTarget>();
    registry.Register<TestShellLauncher>();
    registry.Register<TestBlastEffect>();
    registry.Register<TestTankMonitor>();
    registry.Register<CameraShake>();
    registry.Register<EngineSound>();
    registry.Register<ShellTracer>();
    registry.Register<TrackDust>();
}
