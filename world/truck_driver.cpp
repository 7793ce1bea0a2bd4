/*
 * Each physics step keeps or finds a target, turns towards it within the rate limit, then sets the
 * velocity along the nose. A target is held until it is gone or marked for destruction, so a
 * nearer one appearing later is not taken.
 */
#include "world/truck_driver.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "state/main_game_info.h"

void TruckDriver::OnCreate() { body_ = gameObject().GetComponent<eng::Rigidbody>(); }

void TruckDriver::OnFixedUpdate() {
    eng::Rigidbody* body = body_.get();
    if (!body || GlobalInfo::MainGameInfo::pauseFlag) return;
    if (!target_ || target_->destroyRequested()) {
        std::vector<eng::GameObject*> found;
        engine().FindAllWithTag(targetTag, found);
        target_ = nullptr;
        float best = eng::kInfinity;
        for (eng::GameObject* o : found) {
            float d = eng::Distance(o->transform().position(), transform().position());
            if (!o->destroyRequested() && d < best) {
                best = d;
                target_ = o;
            }
        }
    }
    eng::Vec3 v = body->velocity();
    if (!target_) {
        body->SetVelocity({0, v.y, 0});
        return;
    }
    eng::Transform& t = transform();
    eng::Vec3 to = target_->transform().position() - t.position();
    to.y = 0;
    // Right above or below the target there is no level heading, so the rotation is kept.
    if (eng::Length(to) > 1e-3f) {
        eng::Quat wanted = eng::LookRotation(eng::Normalized(to), eng::kVecUp);
        t.SetRotation(eng::RotateTowards(t.rotation(), wanted, turnRate * time().fixedDeltaTime));
    }
    // Speed follows the nose, not the target, so the truck drives an arc while turning: 4 units/s
    // at 30°/s gives a radius of about 7.6 units.
    eng::Vec3 ahead = t.forward() * speed;
    body->SetVelocity({ahead.x, v.y, ahead.z});
}
