/*
 * Registers the mission folder's component classes with the engine's registry, one call per class,
 * so that they are known to it by type.
 */
#include "mission/register.h"

#include "mission/event_handler.h"
#include "mission/crosshair.h"
#include "mission/cut_scene_animation.h"
#include "mission/drive_hint.h"
#include "mission/mission_bookkeeping.h"
#include "mission/mission_briefing.h"
#include "mission/opening_ceasefire.h"
#include "mission/enemy_flags.h"
#include "mission/gui_scale.h"
#include "mission/hints.h"
#include "mission/hit_direction_marker.h"
#include "mission/mission_stats.h"
#include "mission/overturn_hint.h"
#include "mission/radar.h"
#include "mission/edge_markers.h"
#include "mission/timed_mission.h"
#include "mission/timer.h"
#include "mission/timer_multi.h"
#include "mission/training_target.h"
#include "platform/core/registry.h"

// Register takes no argument to deduce the class from, so each type is spelled out and its
// definition must be included above. A new component therefore needs both its header and a line
// here.
void RegisterMissionComponents(eng::Registry& registry) {
    registry.Register<Timer>();
    registry.Register<TimerMulti>();
    registry.Register<EnemyFlags>();
    registry.Register<GuiScale>();
    registry.Register<Hints>();
    registry.Register<DriveHint>();
    registry.Register<EventHandler>();
    registry.Register<TrainingTarget>();
    registry.Register<Crosshair>();
    registry.Register<OverturnHint>();
    registry.Register<CutSceneAnimation>();
    // No header above bears this class's name; its declaration arrives through one of the others.
    registry.Register<CamChange>();
    // This class and the next three share mission_bookkeeping.h.
    registry.Register<MissionStatus>();
    registry.Register<MissionUnlocking>();
    registry.Register<Reward>();
    registry.Register<EnemySpawn>();
    registry.Register<MissionStats>();
    registry.Register<MissionBriefing>();
    registry.Register<TimedMission>();
    registry.Register<OpeningCeasefire>();
    registry.Register<Radar>();
    registry.Register<EdgeMarkers>();
    registry.Register<HitDirectionMarker>();
}
