// BunkerBehaviour: a fixed gun position, on the bunker's root object (a direct child of the
// mission's enemy container).
//
// An Aggressive bunker counts the seconds since its last shot. With the player ("MainPlayer")
// closer than `shotRange` it turns `cannon` horizontally toward him (closing the share frame
// time of the remaining angle each frame) and notes a sighting when he stands within
// `sightAngle` of the bunker's own forward direction (not the gun's). Once kShotPeriod has passed and
// he was sighted, it fires when a ray from the bunker straight at him reaches a "Player"
// collider first: muzzle flash and an enemy shell at `cannonSP`, the shell turned at the player
// plus a random aim error. Each shot needs a new sighting. An Idle bunker does nothing.
//
// OnDamage(amount) takes hit points; the hit that takes `health` below 0 pays CoinAward::Bunker
// coins, lowers enemyProgress, leaves `explosion` and `ruins` and destroys the bunker; later hits
// are ignored.
// GUI pass: a bar kBarWidth × health/originHealth bar pixels (enemy_support::BarScale) wide over the bunker whenever it is
// within the view cone (kBarViewCos) and the camera sees its gun slit (enemy_support::BarInSight).
#pragma once

#include <cstdint>
#include <array>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"
#include "state/protocol.h"

class BunkerBehaviour : public eng::Behaviour {
public:
    enum class BunkerType : int32_t { Idle = 0, Aggressive = 1 };
    friend constexpr auto EngEnumNames(BunkerType) { return std::array<std::string_view, 2>{"Idle", "Aggressive"}; }

    ENG_COMPONENT(BunkerBehaviour)
    static void Describe(eng::ClassBuilder<BunkerBehaviour>& c) {
        c.Field("interpolation", &BunkerBehaviour::interpolation);
        c.Field("currentType", &BunkerBehaviour::currentType);
        c.Field("randomOffset", &BunkerBehaviour::randomOffset);
        c.Field("health", &BunkerBehaviour::health);
        c.Field("sightAngle", &BunkerBehaviour::sightAngle);
        c.Field("shotRange", &BunkerBehaviour::shotRange);
        c.Field("cannon", &BunkerBehaviour::cannon);
        c.Field("cannonSP", &BunkerBehaviour::cannonSP);
        c.Field("healthBar", &BunkerBehaviour::healthBar);
        c.Field("healthBarTint", &BunkerBehaviour::healthBarTint);
        c.Field("shotFlame", &BunkerBehaviour::shotFlame);
        c.Field("guardShell", &BunkerBehaviour::guardShell);
        c.Field("explosion", &BunkerBehaviour::explosion);
        c.Field("ruins", &BunkerBehaviour::ruins);
        c.Field("shotTimeCounter", &BunkerBehaviour::shotTimeCounter);
        c.Receiver("OnDamage", &BunkerBehaviour::OnDamage);
    }

    static constexpr float kShotPeriod = 5;     ///< least seconds between shots
    static constexpr float kBarViewCos = 0.7f;  ///< cosine of the view-axis angle beyond which no bar shows
    static constexpr float kBarWidth = 50, kBarHeight = 4, kBarLeft = 25, kBarAbove = 30;  ///< pixels
    static constexpr float kBarSightHeight = 0.6f;  ///< the camera must see this far up the object (the gun slit) for its bar

    // [SECTION] Fields
    eng::Ref<eng::GameObject> mainPlayer;   ///< "MainPlayer" (first activation)
    float originHealth = 0;                 ///< health at first activation: the bar's full length
    int32_t interpolation = 0;              ///< GUI-event counter; negative delays the first bar
    bool aggressiveFlag = false;            ///< the player was in the sight cone since the last shot
    eng::Vec3 offset{0};                    ///< aim error for the next shell
    BunkerType currentType = BunkerType::Idle;  ///< only Aggressive turns and fires
    float randomOffset = 2;                 ///< bound of the aim error on x and z, units
    float health = HitPoints::Bunker;       ///< hit points
    float sightAngle = 45;                  ///< half-angle of the sight cone, degrees
    float shotRange = 40;                   ///< units
    eng::Ref<eng::GameObject> cannon;       ///< the gun, turned toward the player
    eng::Ref<eng::GameObject> cannonSP;     ///< muzzle point
    std::string healthBar;                  ///< texture of the bar
    eng::Color healthBarTint{0.85f, 0.12f, 0.1f, 1};
    eng::Ref<eng::GameObject> shotFlame;    ///< muzzle-flash template
    eng::Ref<eng::GameObject> guardShell;   ///< enemy shell template
    eng::Ref<eng::GameObject> explosion;    ///< spawned on destruction
    eng::Ref<eng::GameObject> ruins;        ///< spawned on destruction
    float shotTimeCounter = 0;              ///< seconds since the last shot

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    void OnDamage(float amount);

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
    void DrawOffset();
    bool RayReachesPlayer(eng::Vec3 direction);
    void Fire();
};
