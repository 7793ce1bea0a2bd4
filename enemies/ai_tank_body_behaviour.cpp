/*
 * Moves an enemy tank's hull round a loop of waypoints, shows damage as smoke, fire and a screen
 * bar, and replaces the tank with a wreck when health falls below zero. OnStart records the
 * starting health, the flame emitter and the first waypoint, which the later calls depend on.
 * OnUpdate drives and burns the fire down, while OnGui divides current by starting health.
 * OnDamage relights the fire and hands over to Explode on the fatal hit.
 */
#include "enemies/ai_tank_body_behaviour.h"

#include <algorithm>

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/gui.h"
#include "state/protocol.h"
#include "state/saved_keys.h"

using eng::Vec3;
using GlobalInfo::AIType;
using GlobalInfo::MainGameInfo;

// [SECTION] First activation

void AITankBodyBehaviour::OnStart() {
    originHealth = health;
    mainPlayer = engine().Find(ObjectNames::MainPlayer);
    if (!mainPlayer && currentType == AIType::Aggressive) {
        log().Error("AITankBodyBehaviour on {}: there is no \"MainPlayer\" to keep its distance from; it stands",
                    gameObject().Path());
    }
    for (auto& wheel : wheelColliders)
        if (wheel) wheel->brakeTorque = eng::kInfinity;
    if (flameParticle) flameEmitter = flameParticle->GetComponentInChildren<eng::ParticleEmitter>(true);
    if (!flameEmitter)
        log().Error("AITankBodyBehaviour on {}: flameParticle has no ParticleEmitter; hits show no fire",
                    gameObject().Path());
    if (currentType == AIType::Aggressive) {
        if (HasRoute())
            currentWaypoint = waypoints[static_cast<size_t>(currentIndex)]->transform().position();
        else
            log().Error("AITankBodyBehaviour on {}: Aggressive, but waypoint {} of its {} waypoints is missing; it "
                        "stands",
                        gameObject().Path(), currentIndex, waypoints.size());
    }
}

// The range test comes before the element access, so an empty list gives false. Drive relies on
// this for its modulo by the list's size.
bool AITankBodyBehaviour::HasRoute() const {
    return currentIndex >= 0 && static_cast<size_t>(currentIndex) < waypoints.size() &&
           waypoints[static_cast<size_t>(currentIndex)];
}

// [SECTION] Frame

void AITankBodyBehaviour::OnUpdate() {
    const float dt = time().deltaTime;
    if (currentType == AIType::Aggressive && mainPlayer && HasRoute() &&
        eng::Distance(transform().position(), mainPlayer->transform().position()) > kHoldDistance)
        Drive(dt);
    FadeFire(dt);
}

void AITankBodyBehaviour::Drive(float dt) {
    eng::Transform& t = transform();
    t.Translate(t.forward() * (kDriveSpeed * dt), eng::Space::World);

    Vec3 here = t.position();
    Vec3 steerPoint(currentWaypoint.x, here.y, currentWaypoint.z);
    Vec3 toWaypoint = eng::Normalized(steerPoint - here);
    if (eng::AngleBetween(t.forward(), toWaypoint) > kSteerDeadAngle) {
        // Under 90 degrees from the right axis means the waypoint lies to the right, hence a
        // positive turn. A 0.02 s frame turns 15 * 0.02 = 0.3 degrees.
        float turn = eng::AngleBetween(t.right(), toWaypoint) < 90 ? kTurnRate * dt : -kTurnRate * dt;
        t.RotateAround(here, t.up(), turn);
    }

    // Height counts here though not in the steering: 2 units off on the ground and 2.5 in height
    // make about 3.2, not reached yet.
    if (eng::Distance(t.position(), currentWaypoint) < kWaypointReached) {
        // With 4 waypoints, index 3 wraps to 0. An empty entry leaves the old position, and
        // HasRoute then stops the driving from the next frame.
        currentIndex = (currentIndex + 1) % static_cast<int32_t>(waypoints.size());
        if (HasRoute()) currentWaypoint = waypoints[static_cast<size_t>(currentIndex)]->transform().position();
    }
}

// Runs for standing tanks too. From a fresh fire the smaller size reaches 0 after 10 s and the
// larger after 15 s; the upper clamps also cut down bigger sizes set beforehand.
void AITankBodyBehaviour::FadeFire(float dt) {
    if (!flameEmitter) return;
    const float fade = kFireFadePerSecond * dt;
    flameEmitter->minSize = std::clamp(flameEmitter->minSize - fade, 0.0f, kFireMinSize);
    flameEmitter->maxSize = std::clamp(flameEmitter->maxSize - fade, 0.0f, kFireMaxSize);
}

// [SECTION] GUI pass

void AITankBodyBehaviour::OnGui() {
    if (MainGameInfo::pauseFlag || originHealth <= 0) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    eng::Camera* camera = eng::Camera::main(engine());
    if (!gui || !camera || !gui->drawsAnything()) return;  // headless, the bar's sight line is not cast

    Vec3 tank = transform().position();
    Vec3 eye = camera->transform().position();
    // 0.7 is about 45.6 degrees off the view axis. A tank behind the camera gives a negative
    // cosine and drops out before the sight test.
    if (glm::dot(camera->transform().forward(), eng::Normalized(tank - eye)) <= kBarViewCos) return;
    if (!enemy_support::BarInSight(engine(), tank + transform().up() * kBarSightHeight, transform())) return;

    const eng::Vec2 p = enemy_support::GuiPoint(engine(), tank);
    gui->DrawTexture(enemy_support::BarRect(engine(), p, kBarLeft, kBarAbove, kBarWidth, kBarHeight, health / originHealth),
                     healthBar, healthBarTint);
}

// [SECTION] Hit points

void AITankBodyBehaviour::OnDamage(float amount) {
    // Exactly 0 still counts as alive: from 30, three hits of 10 leave 0 and a fourth explodes the
    // tank. Below 0 this return keeps Explode from paying coins and lowering enemyProgress twice.
    if (health < 0) return;
    if (eng::Transform* head = transform().Find(ObjectNames::AITankHead)) head->gameObject().SendMessage(Messages::OnDamage);
    health -= amount;
    if (smokeParticle) smokeParticle->SetActive(true);
    if (flameParticle) flameParticle->SetActive(true);
    if (flameEmitter) {
        flameEmitter->minSize = kFireMinSize;
        flameEmitter->maxSize = kFireMaxSize;
    }
    if (health < 0) Explode();
}

void AITankBodyBehaviour::Explode() {
    const eng::Transform& t = transform();
    if (destroyedTank) engine().Instantiate(destroyedTank.get(), t.position(), t.rotation());
    if (tank_Explosion) engine().Instantiate(tank_Explosion.get(), t.position(), eng::QuatIdentity());
    if (auto* prefs = engine().Get<eng::PrefsModule>()) AwardCoins(prefs->store(), CoinAward::AITank);
    MainGameInfo::enemyProgress -= 1;
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}
