// AITankBodyBehaviour: an enemy tank's hull, on the tank's root object (a direct child of the
// mission's enemy container, so its destruction counts towards winning the mission).
//
// Driving: only an `Aggressive` tank drives, and only while the player ("MainPlayer") is more
// than kHoldDistance away. It creeps forward at kDriveSpeed and turns at kTurnRate towards the
// current waypoint (held at its own height) until it points within kSteerDeadAngle of it; within
// kWaypointReached of the waypoint (height included) it takes the next one of `waypoints`, round
// the loop. The
// physics wheels are braked for good on first activation: the tank moves by translation only.
//
// Hit points: OnDamage(amount) switches the turret ("Body/Head") to guarding, takes the amount off
// `health` and shows smoke and a fresh fire. The hit that takes health below 0 spawns the wreck
// `destroyedTank` and the explosion `tank_Explosion`, pays CoinAward::AITank coins, lowers
// MainGameInfo::enemyProgress and destroys the tank; later hits are ignored. The fire shrinks by
// kFireFadePerSecond of particle size per second, paused or not.
//
// GUI pass (not while paused): a bar kBarWidth × health/originHealth bar pixels (enemy_support::BarScale) wide and kBarHeight
// high just above the tank, when the tank is within the main camera's view cone (kBarViewCos)
// and the camera sees its turret roof (enemy_support::BarInSight: no hill or building in between).
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_emitter.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

class AITankBodyBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(AITankBodyBehaviour)
    static void Describe(eng::ClassBuilder<AITankBodyBehaviour>& c) {
        c.Field("currentIndex", &AITankBodyBehaviour::currentIndex);
        c.Field("healthBar", &AITankBodyBehaviour::healthBar);
        c.Field("healthBarTint", &AITankBodyBehaviour::healthBarTint);
        c.Field("cannonSP", &AITankBodyBehaviour::cannonSP);
        c.Field("destroyedTank", &AITankBodyBehaviour::destroyedTank);
        c.Field("tank_Explosion", &AITankBodyBehaviour::tank_Explosion);
        c.Field("smokeParticle", &AITankBodyBehaviour::smokeParticle);
        c.Field("flameParticle", &AITankBodyBehaviour::flameParticle);
        c.Field("health", &AITankBodyBehaviour::health);
        c.Field("wheelColliders", &AITankBodyBehaviour::wheelColliders);
        c.Field("currentType", &AITankBodyBehaviour::currentType);
        c.Field("waypoints", &AITankBodyBehaviour::waypoints);
        c.Receiver("OnDamage", &AITankBodyBehaviour::OnDamage);
    }

    // [SECTION] Constants
    static constexpr float kHoldDistance = 40;     ///< no driving while the player is this close, units
    static constexpr float kDriveSpeed = 1.5f;     ///< units per second
    static constexpr float kSteerDeadAngle = 10;   ///< degrees off the waypoint that need no turning
    static constexpr float kTurnRate = 15;         ///< degrees per second
    static constexpr float kWaypointReached = 3;   ///< units
    static constexpr float kFireMinSize = 1;       ///< particle size of a fresh fire, units
    static constexpr float kFireMaxSize = 1.5f;
    static constexpr float kFireFadePerSecond = 0.1f;
    static constexpr float kBarViewCos = 0.7f;     ///< cosine of the view-axis angle beyond which no bar shows
    static constexpr float kBarWidth = 40;         ///< pixels at full health
    static constexpr float kBarHeight = 4;         ///< pixels
    static constexpr float kBarLeft = 20;          ///< pixels left of the tank's screen point
    static constexpr float kBarAbove = 25;         ///< pixels above the tank's screen point
    static constexpr float kBarSightHeight = 1.6f;  ///< the camera must see this far up the object (the turret roof) for its bar

    // [SECTION] Fields
    eng::Ref<eng::ParticleEmitter> flameEmitter;   ///< the emitter of flameParticle (first activation)
    eng::Ref<eng::GameObject> mainPlayer;          ///< "MainPlayer" (first activation)
    float originHealth = 0;                        ///< health at first activation: the bar's full length
    eng::Vec3 currentWaypoint{0};                  ///< position of the waypoint driven to
    int32_t currentIndex = 0;                      ///< index into waypoints
    std::string healthBar;                         ///< texture stretched over the bar (render library name)
    eng::Color healthBarTint{0.85f, 0.12f, 0.1f, 1};  ///< colour the bar's texture is drawn with
    eng::Ref<eng::GameObject> cannonSP;            ///< gun muzzle (kept in the level data; the bar's sight line runs from the camera)
    eng::Ref<eng::GameObject> destroyedTank;       ///< wreck template
    eng::Ref<eng::GameObject> tank_Explosion;      ///< explosion template
    eng::Ref<eng::GameObject> smokeParticle;       ///< smoke effect, on from the first hit
    eng::Ref<eng::GameObject> flameParticle;       ///< fire effect, on with every hit
    float health = HitPoints::AITank;              ///< hit points
    std::vector<eng::Ref<eng::WheelCollider>> wheelColliders;  ///< braked for good on first activation
    GlobalInfo::AIType currentType = GlobalInfo::AIType::Idle;  ///< only Aggressive drives
    std::vector<eng::Ref<eng::GameObject>> waypoints;  ///< the route, driven in order and round again

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    void OnDamage(float amount);

private:
    void Drive(float dt);
    void FadeFire(float dt);
    void Explode();
    bool HasRoute() const;
};
