// HomingMissile: the weapons kit's homing-missile mover.
//
// Every physics step it flies its object along its forward axis at `speed` and turns it toward
// the nearest active object carrying one of `targetTags` (looked up again every
// `retargetInterval` seconds, within `seekRange`; when there is none it flies straight on). It
// turns by at most `turnRate` degrees a second, so a fast target can be out-turned.
// The missile needs a rigid body (gravity off) and a collider; contacts are left to the warhead
// (Damage) on the same object. When `lifetime` less kFuseLead has run out it calls the warhead's
// Active() (a missile without a warhead just disappears).
//
// Dependencies: platform/core, platform/physics, platform/kits (Damage).
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {

class Rigidbody;

class HomingMissile : public Behaviour {
public:
    ENG_COMPONENT(HomingMissile)
    static void Describe(ClassBuilder<HomingMissile>& c) {
        c.Field("speed", &HomingMissile::speed);
        c.Field("turnRate", &HomingMissile::turnRate);
        c.Field("targetTags", &HomingMissile::targetTags);
        c.Field("seekRange", &HomingMissile::seekRange);
        c.Field("retargetInterval", &HomingMissile::retargetInterval);
        c.Field("lifetime", &HomingMissile::lifetime);
        c.Field("target", &HomingMissile::target);
    }

    static constexpr float kFuseLead = 0.5f;  ///< seconds before the lifetime ends that the warhead goes off

    float speed = 60;                       ///< units per second
    float turnRate = 120;                   ///< degrees per second
    std::vector<std::string> targetTags;    ///< what it seeks
    float seekRange = 400;                  ///< units
    float retargetInterval = 0.25f;         ///< seconds between target look-ups
    float lifetime = 6;                     ///< seconds of flight
    Ref<GameObject> target;                 ///< what it flies at now; may be set by the launcher

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

    /// The nearest active object with one of the tags within range of `from`, or null; `scratch`
    /// is working space.
    static GameObject* NearestTarget(Engine& engine, const std::vector<std::string>& tags, Vec3 from, float range,
                                     std::vector<GameObject*>& scratch);

private:
    void Expire();

    Ref<Rigidbody> body_;
    std::vector<GameObject*> found_;  // reused by the target look-ups
    double launchTime_ = 0;
    float sinceLookup_ = 0;
    bool expired_ = false;
};

}  // namespace eng
