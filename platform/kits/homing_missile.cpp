/*
 * Steers a flying object toward the nearest tagged target and sets off its warhead when the flight
 * time is up. A fixed step checks the fuse first, then refreshes the target, turns by a limited
 * angle and last sets the velocity, so the motion follows the new heading.
 */
#include "platform/kits/homing_missile.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/kits/damage.h"
#include "platform/physics/rigidbody.h"

namespace eng {

void HomingMissile::OnCreate() { body_ = gameObject().GetComponent<Rigidbody>(); }

void HomingMissile::OnStart() {
    launchTime_ = time().time;
    sinceLookup_ = retargetInterval;  // look at once
}

GameObject* HomingMissile::NearestTarget(Engine& engine, const std::vector<std::string>& tags, Vec3 from,
                                         float range) {
    GameObject* best = nullptr;
    float bestDistance = range;
    std::vector<GameObject*> found;
    for (const std::string& tag : tags) {
        found.clear();
        engine.FindAllWithTag(tag, found);
        for (GameObject* o : found) {
            if (o->destroyRequested()) continue;
            float d = Distance(o->transform().position(), from);
            // Starting from range and using <= lets a target exactly at range count; of two
            // equally near, the later one wins.
            if (d <= bestDistance) {
                best = o;
                bestDistance = d;
            }
        }
    }
    return best;
}

void HomingMissile::OnFixedUpdate() {
    if (expired_) return;
    const float dt = time().fixedDeltaTime;
    if (time().time - launchTime_ >= lifetime - kFuseLead) {
        Expire();
        return;
    }
    Transform& t = transform();
    sinceLookup_ += dt;
    if (sinceLookup_ >= retargetInterval && !targetTags.empty()) {
        sinceLookup_ = 0;
        // A look-up that finds nothing keeps the former target, so one set by the launcher isn't
        // lost.
        if (GameObject* nearest = NearestTarget(engine(), targetTags, t.position(), seekRange)) target = nearest;
    }
    if (GameObject* aim = target.get(); aim && !aim->destroyRequested()) {
        Vec3 to = aim->transform().position() - t.position();
        // This close there is no usable direction, so the heading stays as it is.
        if (Length(to) > 1e-3f) {
            // With 120 degrees a second and a step of 0.02 s the turn is at most 2.4 degrees.
            t.SetRotation(RotateTowards(t.rotation(), LookRotation(Normalized(to), kVecUp), turnRate * dt));
        }
    }
    if (Rigidbody* b = body_.get()) b->SetVelocity(t.forward() * speed);
    else t.Translate(t.forward() * (speed * dt), Space::World);
}

void HomingMissile::Expire() {
    expired_ = true;
    if (auto* warhead = gameObject().GetComponent<Damage>()) warhead->Active();
    else engine().Destroy(&gameObject());
}

}  // namespace eng
