// SoldierBehaviour: a foot soldier with a launcher, on the soldier's root object (a direct
// child of the mission's enemy container).
//
// Only a Guarder acts: with the player ("MainPlayer") closer than kEngageRange it turns toward him (the
// share frame time of the remaining angle each frame, level) and, once `shotTime` seconds have
// passed since its last shot, fires `missile` and `explosionFlame` from `cannonSP` when a ray
// from the muzzle toward the player meets something that is not terrain (a wall or a vehicle
// does not block it). Otherwise the counter keeps running and the test repeats every frame.
//
// It dies once: by OnDamage taking `health` below 0, or by a contact with a "Player" collider
// (run over). Either pays CoinAward::Soldier coins and destroys it; enemyProgress is not changed. Every
// contact leaves a copy of `death`, a run-over a second one.
// GUI pass: a bar kBarWidth × health/originHealth bar pixels (enemy_support::BarScale) wide over the soldier while it is
// within the view cone (kBarViewCos) and the camera sees its chest (enemy_support::BarInSight).
// An `animated` part (its legs and arms, `walkParts`) swings while it turns: a walk in place.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

class SoldierBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(SoldierBehaviour)
    static void Describe(eng::ClassBuilder<SoldierBehaviour>& c) {
        c.Field("shotTimeCounter", &SoldierBehaviour::shotTimeCounter);
        c.Field("missile", &SoldierBehaviour::missile);
        c.Field("shotTime", &SoldierBehaviour::shotTime);
        c.Field("health", &SoldierBehaviour::health);
        c.Field("healthBar", &SoldierBehaviour::healthBar);
        c.Field("healthBarTint", &SoldierBehaviour::healthBarTint);
        c.Field("cannonSP", &SoldierBehaviour::cannonSP);
        c.Field("currentType", &SoldierBehaviour::currentType);
        c.Field("explosionFlame", &SoldierBehaviour::explosionFlame);
        c.Field("death", &SoldierBehaviour::death);
        c.Field("walkParts", &SoldierBehaviour::walkParts);
        c.Receiver("OnDamage", &SoldierBehaviour::OnDamage);
    }

    static constexpr float kEngageRange = 50;  ///< units
    static constexpr float kBarViewCos = 0.7f;  ///< cosine of the view-axis angle beyond which no bar shows
    static constexpr float kBarWidth = 40, kBarHeight = 4, kBarLeft = 20, kBarAbove = 15;  ///< pixels
    static constexpr float kBarSightHeight = 1.2f;  ///< the camera must see this far up the object (the chest) for its bar
    static constexpr float kSwingDegrees = 25;  ///< arm and leg swing of the walk and idle animation
    static constexpr float kSwingRate = 6;      ///< radians per second of the swing

    // [SECTION] Fields
    eng::Ref<eng::GameObject> mainPlayer;   ///< "MainPlayer" (first activation)
    float shotTimeCounter = 0;              ///< seconds since the last shot
    float originHealth = 0;                 ///< health at first activation
    eng::Ref<eng::GameObject> missile;      ///< projectile template
    float shotTime = 3;                     ///< least seconds between shots
    float health = HitPoints::Soldier;      ///< hit points: one player shell (Damage::PlayerShell) kills
    std::string healthBar;                  ///< texture of the bar
    eng::Color healthBarTint{0.85f, 0.12f, 0.1f, 1};
    eng::Ref<eng::GameObject> cannonSP;     ///< launcher muzzle, origin of the sight rays
    GlobalInfo::AIType currentType = GlobalInfo::AIType::Idle;  ///< only Guarder acts
    eng::Ref<eng::GameObject> explosionFlame;  ///< launch flash template
    eng::Ref<eng::GameObject> death;        ///< spawned on contacts and at death
    std::vector<eng::Ref<eng::GameObject>> walkParts;  ///< limbs swung about their x axis, alternately

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;
    void OnContactBegin(const eng::ContactInfo& contact) override;
    void OnGui() override;

    void OnDamage(float amount);
    bool dead() const { return dead_; }

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
    bool LineToPlayer(eng::Vec3 muzzle);
    void Fire();
    void Die();
    void Animate(float dt, bool walking);

    bool dead_ = false;
    float swingPhase_ = 0;
    std::vector<eng::Quat> restPoses_;
};
