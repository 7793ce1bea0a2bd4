#include "app/pilot.h"

#include <algorithm>
#include <cmath>

#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/bunker_behaviour.h"
#include "enemies/f16_health_behaviour.h"
#include "enemies/soldier_behaviour.h"
#include "platform/kits/damage_manager.h"
#include "platform/physics/collider.h"
#include "mission/event_handler.h"
#include "mission/training_target.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/services/ad_platform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "tank/camera_move.h"
#include "tank/player_controls.h"
#include "tank/shell_behaviour.h"
#include "tank/turret_behaviour.h"

using GlobalInfo::MainGameInfo;

namespace {

constexpr int kTapFinger = 90;       // the scripted finger of the pilot's taps
constexpr float kStandOff = 32;       // metres from the enemy where the pilot stops to fire
constexpr float kAimRate = 25.8f;     // 1/s: the aim error shrinks by e^(-rate*dt), 35 % a frame at 60 fps
constexpr float kSteadyAim = 1.5f;    // seconds on target before firing without a lock
constexpr float kSteadyAimError = 1;  // degrees
constexpr float kHastyAim = 0.4f;     // seconds on target after which a player who does not wait for the lock fires
constexpr float kShellSpeed = 20;     // units per second, for a turret without a shell template to read it from
constexpr float kRamSpeed = 6;        // units per second the tank closes on a soldier at full throttle
constexpr float kStuckCheck = 5;      // seconds between headway checks
constexpr float kStuckDistance = 1;   // metres a tank on its way covers at the least in that time
constexpr float kReverseSeconds = 2.5f;
constexpr float kDetourSeconds = 4;  // then square across to the chosen side
constexpr float kBlockedSwitch = 12;  // seconds of a blocked line of fire before swinging out the other way
constexpr float kMissileRange = 350;  // the missile mode's reach, units (the homing missile's seek range is more)

float Elevation(eng::Vec3 d) { return std::asin(eng::Clamp(eng::Normalized(d).y, -1, 1)) * eng::kRadToDeg; }

eng::Vec3 Flat(eng::Vec3 v) { return {v.x, 0, v.z}; }

/// Hit points left on an enemy, over every kind of enemy (a jet dies at its first hit: 1).
float HealthOf(const EnemyParts& enemy) {
    float sum = 0;
    if (auto* t = enemy.trainingTarget()) sum += std::max(0.0f, t->hitPoints);
    if (auto* t = enemy.tankBody()) sum += std::max(0.0f, t->health);
    if (auto* b = enemy.bunker) sum += std::max(0.0f, b->health);
    if (auto* s = enemy.soldier) sum += s->dead() ? 0 : std::max(0.0f, s->health);
    if (auto* hp = enemy.damage) sum += static_cast<float>(std::max(0, hp->HP));
    if (auto* j = enemy.jet) sum += j->dying() ? 0.0f : 1.0f;
    return sum;
}

/// Aircraft are fought with the missile mode: the gun cannot climb to them.
bool IsAircraft(const eng::GameObject& enemy) { return enemy.CompareTag(Tags::Aircraft); }

/// Where to aim on an enemy: the middle of its first collider (a bunker's origin is on its roof,
/// a soldier's at his feet), or a little above its origin.
eng::Vec3 AimPointOf(eng::GameObject& enemy) {
    if (auto* c = enemy.GetComponent<eng::Collider>(); c && !c->isTrigger) return c->worldCenter();
    return enemy.transform().position() + eng::Vec3(0, 1.0f, 0);
}

/// Units per second the turret's shells fly: a shell's velocity is set to speed × step every step.
float ShellSpeedOf(const TurretBehaviour* turret, const eng::Engine& engine) {
    const eng::GameObject* shell = turret ? turret->bullet.get() : nullptr;
    const ShellBehaviour* flight = shell ? shell->GetComponent<ShellBehaviour>() : nullptr;
    return flight ? engine.time().fixedDeltaTime * flight->speed : kShellSpeed;
}

}  // namespace

void Pilot::BeginFrame(eng::Engine& engine) {
    if (finished_) return;
    // an interstitial over the briefing (after a clear or a failure in a run of several
    // missions) takes every touch: close it first, as a player would
    if (auto* ads = engine.Get<eng::AdPlatform>())
        if (eng::GameObject* close = ads->overlayCloseButton()) {
            Tap(engine, *close);
            return;
        }
    if (!mission_) mission_ = engine.FindObjectOfType<EventHandler>();
    EventHandler* mission = mission_.get();
    if (!mission) {
        PressMenuStart(engine);  // on the menu: its start button leads to the mission
        return;
    }
    if (MainGameInfo::levelCompleted || MainGameInfo::levelFailed) {
        finished_ = true;
        if (auto* in = engine.Get<eng::Input>()) {
            in->ScriptAxis("Vertical", 0);
            in->ScriptAxis("Horizontal", 0);
        }
        return;
    }
    if (!started_) {
        PressStart(engine, *mission);
        return;
    }
    if (MainGameInfo::pauseFlag) return;

    int32_t index = MainGameInfo::currentMission;
    if (index < 0 || index >= static_cast<int32_t>(mission->mission_Levels.size())) return;
    eng::GameObject* container = mission->mission_Levels[static_cast<size_t>(index)].get();
    eng::GameObject* tank = mission->MainPlayer();
    if (!container || !tank) return;
    if (stats_.enemies == 0) stats_.enemies = mission->originEnemyCount();
    stats_.kills = stats_.enemies - container->transform().childCount();
    CountHits(*container);

    eng::GameObject* enemy = NearestEnemy(*container, tank->transform().position());
    if (!enemy) return;
    float dt = engine.time().deltaTime;
    UseMissileMode(engine, IsAircraft(*enemy));

    // The turret lays the gun on what lies under the crosshair, so the crosshair goes on the
    // point the enemy will be at when the shell gets there.
    if (!turret_) turret_ = tank->GetComponentInChildren<TurretBehaviour>();
    shellSpeed_ = ShellSpeedOf(turret_.get(), engine);
    eng::Vec3 gun = tank->transform().position() + eng::Vec3(0, 1.6f, 0);
    if (TurretBehaviour* turret = turret_.get()) gun = turret->transform().position();
    eng::Vec3 target = Lead(*enemy, gun, dt);
    Aim(engine, target, dt);
    lineOfFire_ = ClearShot(engine, *tank, *enemy, target);
    ramming_ = enemy->GetComponent<SoldierBehaviour>() && RamIsQuicker(*tank, *enemy);
    if (IsAircraft(*enemy))
        Hold(engine);
    else
        Drive(engine, *tank, enemy->transform().position());
    Fire(engine, *enemy, *tank);
}

eng::Vec3 Pilot::Lead(eng::GameObject& enemy, eng::Vec3 gun, float dt) {
    eng::Vec3 centre = AimPointOf(enemy);
    // the enemy's velocity from its last two frames, smoothed a little; reset on a new target
    if (leadTarget_.get() != &enemy) {
        leadTarget_ = &enemy;
        enemyVelocity_ = eng::Vec3(0);
    } else if (dt > 0) {
        enemyVelocity_ = enemyVelocity_ * 0.8f + ((centre - lastEnemyPoint_) / dt) * 0.2f;
    }
    lastEnemyPoint_ = centre;
    // where it will be when a shell fired now gets there (two passes are close enough)
    eng::Vec3 aim = centre;
    for (int i = 0; i < 2; ++i) aim = centre + enemyVelocity_ * (eng::Distance(aim, gun) / shellSpeed_);
    return aim;
}

bool Pilot::RamIsQuicker(eng::GameObject& tank, eng::GameObject& soldier) const {
    float distance = eng::Length(Flat(soldier.transform().position() - tank.transform().position()));
    float reload = controls_ ? (controls_->loaded() ? 0.0f : controls_->reloadTime) : 0.0f;
    float shoot = std::max(reload, kSteadyAim) + distance / shellSpeed_;
    // a soldier out of sight is flanked like any other enemy: straight at him may be straight into a wreck
    return distance / kRamSpeed < shoot && lineOfFire_;
}

void Pilot::UseMissileMode(eng::Engine& engine, bool wanted) {
    auto* in = engine.Get<eng::Input>();
    if (!in || MainGameInfo::patriotFlag == wanted) return;
    // a person presses the missile button once and waits to see it change
    if (modeSwitchWait_ > 0) {
        modeSwitchWait_ -= engine.time().deltaTime;
        return;
    }
    in->ScriptKeyPress(eng::Key::M);
    modeSwitchWait_ = 0.3f;
}

void Pilot::Hold(eng::Engine& engine) {
    if (auto* in = engine.Get<eng::Input>()) {
        in->ScriptAxis("Vertical", 0);
        in->ScriptAxis("Horizontal", 0);
    }
}

void Pilot::PressStart(eng::Engine& engine, EventHandler& mission) {
    eng::GameObject* briefing = mission.DiscriptionPanel.get();
    if (!briefing) {
        mission.gameObject().SendMessage("strtbtn");  // a test scene without a briefing: start at once
        started_ = true;
        return;
    }
    if (!briefing->activeInHierarchy()) {
        started_ = true;  // the briefing is gone: play has begun
        return;
    }
    eng::Button* button = briefing->GetComponentInChildren<eng::Button>();
    if (!button || !Tap(engine, button->gameObject())) {
        mission.gameObject().SendMessage("strtbtn");  // no widgets to press: start directly
        started_ = true;
    }
}

void Pilot::PressMenuStart(eng::Engine& engine) {
    std::vector<eng::Button*> buttons;
    for (auto& root : engine.roots()) root->GetComponentsInChildren(buttons);
    for (eng::Button* b : buttons)
        for (auto& binding : b->onClick)
            if (binding.operation == "StartMission" && b->interactable) {
                Tap(engine, b->gameObject());
                return;
            }
}

void Pilot::Restart(eng::Engine& engine) {
    if (auto* in = engine.Get<eng::Input>()) in->ScriptTouchUp(kTapFinger);
    *this = Pilot(skill_);
}

bool Pilot::Tap(eng::Engine& engine, eng::GameObject& widget) {
    auto* ui = engine.Get<eng::Ui>();
    auto* in = engine.Get<eng::Input>();
    eng::Vec2 point;
    if (!ui || !in || !ui->TouchPointOf(widget, point)) return false;
    // Down in one frame, up in the next, as a finger would; again if the tap was not taken.
    if (tapFrames_ == 0) in->ScriptTouchDown(kTapFinger, point);
    if (tapFrames_ == 1) in->ScriptTouchUp(kTapFinger);
    if (++tapFrames_ > 3) tapFrames_ = 0;
    return true;
}

eng::GameObject* Pilot::NearestEnemy(eng::GameObject& container, eng::Vec3 from) const {
    eng::GameObject* best = nullptr;
    float bestDistance = 0;
    for (auto& child : container.children()) {
        if (!child->activeInHierarchy() || child->destroyRequested()) continue;
        float d = eng::Distance(child->transform().position(), from);
        if (!best || d < bestDistance) {
            best = child.get();
            bestDistance = d;
        }
    }
    return best;
}

void Pilot::Aim(eng::Engine& engine, eng::Vec3 aimPoint, float dt) {
    eng::Camera* camera = eng::Camera::main(engine);
    if (!camera) return;
    auto* orbit = camera->gameObject().GetComponent<CameraMove>();
    if (!orbit) return;
    float height = static_cast<float>(eng::ScreenHeight(engine));
    eng::Ray ray = camera->ScreenPointToRay(
        {MainGameInfo::crossHair_Pos.x, height - MainGameInfo::crossHair_Pos.y, 0});
    eng::Vec3 wanted = aimPoint - ray.origin;
    float yawError = eng::SignedAngle(Flat(ray.direction), Flat(wanted), eng::kVecUp);
    float pitchError = Elevation(ray.direction) - Elevation(wanted);  // positive: the crosshair is too high
    // the same hand at any frame length
    const float gain = 1 - std::exp(-kAimRate * skill_.aimSpeed * dt);
    orbit->x += yawError * gain;
    orbit->y += pitchError * gain;
    aimError_ = std::max(std::abs(yawError), std::abs(pitchError));
    steadyAim_ = aimError_ < kSteadyAimError ? steadyAim_ + dt : 0;
}

bool Pilot::ClearShot(eng::Engine& engine, eng::GameObject& tank, eng::GameObject& enemy, eng::Vec3 aimPoint) const {
    auto* physics = engine.Get<eng::PhysicsWorld>();
    if (!physics) return true;
    // along the shell's path from the gun, a little low so that a shell grazing a crate counts as blocked
    eng::Vec3 from = tank.transform().position() + eng::Vec3(0, 1.4f, 0);
    if (TurretBehaviour* turret = turret_.get()) from = turret->transform().position() - eng::Vec3(0, 0.25f, 0);
    eng::Vec3 to = aimPoint - from;
    eng::RaycastHit hit;
    if (!physics->Raycast(from, eng::Normalized(to), hit, eng::Length(to) + 2)) return true;
    eng::GameObject* struck = hit.gameObject();
    return struck && (struck->transform().IsChildOf(enemy.transform()) || struck->transform().IsChildOf(tank.transform()));
}

void Pilot::Drive(eng::Engine& engine, eng::GameObject& tank, eng::Vec3 enemy) {
    auto* in = engine.Get<eng::Input>();
    if (!in) return;
    if (GetLoose(*in, tank, ramming_ || !lineOfFire_, engine.time().deltaTime)) return;
    eng::Vec3 to = Flat(enemy - tank.transform().position());
    float distance = eng::Length(to);
    float turn = eng::SignedAngle(Flat(tank.transform().forward()), to, eng::kVecUp);  // positive: enemy on the right
    if (ramming_) {  // straight over him
        in->ScriptAxis("Vertical", std::abs(turn) < 60 ? 1.0f : 0.4f);
        in->ScriptAxis("Horizontal", eng::Clamp(turn / 20.0f, -1, 1));
        return;
    }
    const float dt = engine.time().deltaTime;
    blockedFor_ = lineOfFire_ ? 0 : blockedFor_ + dt;
    if (blockedFor_ > kBlockedSwitch) {
        swingSide_ = -swingSide_;
        blockedFor_ = 0;
    }
    if (!lineOfFire_) turn += 40 * swingSide_;  // something is in the way: swing out to one side while closing in
    if (detourLeft_ > 0) {
        detourLeft_ -= dt;
        turn = eng::SignedAngle(Flat(tank.transform().forward()), to, eng::kVecUp) + 90 * swingSide_;
    }
    float steer = eng::Clamp(turn / 25.0f, -1, 1);
    float throttle = 0;
    if (distance > kStandOff || !lineOfFire_) throttle = std::abs(turn) < 45 ? 1.0f : 0.4f;
    else if (std::abs(turn) > 60) throttle = 0.3f;  // swing the hull round a little so the turret stays free
    if (distance <= kStandOff && lineOfFire_) steer = std::abs(turn) > 60 ? steer : 0;
    in->ScriptAxis("Vertical", throttle);
    in->ScriptAxis("Horizontal", steer);
}

void Pilot::Fire(eng::Engine& engine, eng::GameObject& enemy, eng::GameObject& tank) {
    auto* in = engine.Get<eng::Input>();
    if (!controls_) controls_ = engine.FindObjectOfType<PlayerControls>();
    PlayerControls* controls = controls_.get();
    if (!in || !controls) return;
    bool shotThere = lineOfFire_ && (MainGameInfo::aimReady || steadyAim_ > (skill_.waitsForLock ? kSteadyAim : kHastyAim));
    if (IsAircraft(enemy))  // the homing missile finds its own way; fire once it can reach
        shotThere = MainGameInfo::patriotFlag &&
                    eng::Distance(enemy.transform().position(), tank.transform().position()) < kMissileRange;
    shotReadyFor_ = shotThere && controls->loaded() ? shotReadyFor_ + engine.time().deltaTime : 0;
    if (shotThere && controls->loaded() && shotReadyFor_ >= skill_.fireReactionSeconds)
        in->ScriptKeyPress(eng::Key::Space);
    stats_.shots = controls->shotsFired();
}

void Pilot::CountHits(eng::GameObject& container) {
    float health = 0;
    for (auto& child : container.children()) health += HealthOf(enemyParts_.Of(*child));
    int32_t alive = container.transform().childCount();
    // one shell's blast lands within one physics step: a frame in which the enemies lost hit
    // points (or one of them) is one hit
    if (enemyHealth_ >= 0 && (health < enemyHealth_ - 1e-3f || alive < lastAlive_)) ++stats_.hits;
    enemyHealth_ = health;
    lastAlive_ = alive;
}

bool Pilot::GetLoose(eng::Input& in, eng::GameObject& tank, bool underWay, float dt) {
    const eng::Vec3 here = tank.transform().position();
    if (reverseLeft_ > 0) {
        reverseLeft_ -= dt;
        if (reverseLeft_ <= 0) detourLeft_ = kDetourSeconds;
        in.ScriptAxis("Vertical", -1);
        in.ScriptAxis("Horizontal", swingSide_);
        return true;
    }
    stuckClock_ += dt;
    if (!underWay) {  // fighting from where it stands: nothing to judge
        stuckClock_ = 0;
        stuckCheckPoint_ = here;
        return false;
    }
    if (stuckClock_ < kStuckCheck) return false;
    const bool stuck = eng::Distance(Flat(here), Flat(stuckCheckPoint_)) < kStuckDistance;
    stuckClock_ = 0;
    stuckCheckPoint_ = here;
    if (!stuck) return false;
    reverseLeft_ = kReverseSeconds;
    swingSide_ = -swingSide_;  // and come at it from the other side
    blockedFor_ = 0;
    return true;
}
