// The automatic pilot (--autoplay): plays a mission like a person would.
//
// On the menu it presses the button that starts a mission. In the mission it presses the
// briefing's start button and takes on the nearest enemy of the mission's enemy container,
// whatever its kind: it drives toward it, turns the orbit camera so that the crosshair lies
// where the enemy will be when the shell arrives, fires when the turret reports an enemy
// locked (or when the crosshair has sat still on the enemy for a while), drives over a
// soldier when that is quicker than shooting him, and against helicopters and jets switches
// to the missile mode and launches homing missiles. Something between it and the enemy makes it
// swing out to one side (the other after a while); stuck on its way (against a wreck) it backs
// off and drives round. An interstitial over the screen it closes first. It stops the run on
// the end panel. It acts only through the player's controls (scripted keys and touches) and
// the orbit camera's angles.
#pragma once

#include <cstdint>
#include <string>

#include "app/enemy_parts.h"
#include "app/pilot_skill.h"
#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/math/math.h"

namespace eng {
class Engine;
class GameObject;
class Input;
}  // namespace eng
class EventHandler;
class PlayerControls;
class TurretBehaviour;

struct PilotStats {
    int32_t shots = 0;
    int32_t hits = 0;    ///< shots whose blast took hit points off an enemy
    int32_t kills = 0;
    int32_t enemies = 0; ///< the mission's enemy count at the start
};

class Pilot : public eng::Subsystem {
public:
    /// `skill`: how fast it lays its aim, reacts and whether it waits for a lock (the aim error
    /// itself comes from the PilotSkill subsystem beside it).
    explicit Pilot(const PilotSkillProfile& skill = {}) : skill_(skill) {}

    void BeginFrame(eng::Engine& engine) override;

    /// The mission reached its clear or failure panel.
    bool finished() const { return finished_; }
    /// Ready to play the next mission from its briefing (runs of several missions).
    /// Lifts a finger left down by a tap the end of the mission cut short; keeps the skill.
    void Restart(eng::Engine& engine);
    const PilotStats& stats() const { return stats_; }

private:
    void PressStart(eng::Engine& engine, EventHandler& mission);
    void PressMenuStart(eng::Engine& engine);
    /// Taps a widget with a scripted finger; false when it cannot be reached on screen.
    bool Tap(eng::Engine& engine, eng::GameObject& widget);
    eng::GameObject* NearestEnemy(eng::GameObject& container, eng::Vec3 from) const;
    void Aim(eng::Engine& engine, eng::Vec3 aimPoint, float dt);
    /// Nothing but the enemy (or the own tank) lies between the gun and the aim point.
    bool ClearShot(eng::Engine& engine, eng::GameObject& tank, eng::GameObject& enemy, eng::Vec3 aimPoint) const;
    void Drive(eng::Engine& engine, eng::GameObject& tank, eng::Vec3 enemy);
    /// Backs away when stuck on the way; true while it does (Drive leaves the controls to it).
    bool GetLoose(eng::Input& in, eng::GameObject& tank, bool underWay, float dt);
    /// Stands still (aircraft come to the tank).
    void Hold(eng::Engine& engine);
    /// The point to aim at: where the enemy will be when a shell fired now reaches it.
    eng::Vec3 Lead(eng::GameObject& enemy, eng::Vec3 gun, float dt);
    /// Driving over the soldier takes less time than aiming, loading and the shell's flight.
    bool RamIsQuicker(eng::GameObject& tank, eng::GameObject& soldier) const;
    /// Presses the missile button (M) until the missile mode is as wanted.
    void UseMissileMode(eng::Engine& engine, bool wanted);
    void Fire(eng::Engine& engine, eng::GameObject& enemy, eng::GameObject& tank);
    void CountHits(eng::GameObject& container);

    // found once, looked up again only when gone (a new scene)
    eng::Ref<EventHandler> mission_;
    eng::Ref<PlayerControls> controls_;
    eng::Ref<TurretBehaviour> turret_;
    EnemyPartsCache enemyParts_;

    PilotSkillProfile skill_;
    bool finished_ = false;
    bool started_ = false;
    int tapFrames_ = 0;         // frames the start-button touch has been down
    float aimError_ = 180;      // degrees between the crosshair ray and the enemy
    float steadyAim_ = 0;       // seconds the crosshair has been on the enemy
    float shotReadyFor_ = 0;    // seconds the shot has been there, for the reaction to it
    bool lineOfFire_ = true;    // nothing stands between the gun and the enemy
    bool ramming_ = false;      // driving over a soldier instead of shooting him
    // a line of fire blocked for long (circling the same side of a rampart): try the other side;
    // a tank that makes no headway while it tries to get somewhere (against a wreck) backs away
    float blockedFor_ = 0;      // seconds the line of fire has been blocked
    eng::Vec3 stuckCheckPoint_{0};
    float stuckClock_ = 0;      // seconds since the last headway check
    float reverseLeft_ = 0;     // seconds of backing away still to go
    float detourLeft_ = 0;      // seconds of driving round the obstacle after backing away
    float swingSide_ = 1;       // +1: swing out to the right of a block, -1: to the left
    float modeSwitchWait_ = 0;  // seconds until the missile button may be pressed again
    eng::Ref<eng::GameObject> leadTarget_;  // the enemy whose motion is being followed
    eng::Vec3 lastEnemyPoint_{0};
    eng::Vec3 enemyVelocity_{0};
    float shellSpeed_ = 1;      // units per second of the turret's shells, read every frame before use
    float enemyHealth_ = -1;    // total hit points of the enemies last frame
    int32_t lastAlive_ = -1;    // enemies left last frame
    PilotStats stats_;
};
