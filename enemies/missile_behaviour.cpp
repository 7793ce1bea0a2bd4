/*
 * Steers a homing missile: each frame it steps along its nose, then turns a share of the remaining
 * angle toward the player. The first contact ends it, with the explosion, any damage and the
 * removal all handled in that one call.
 */
#include "enemies/missile_behaviour.h"

#include <cmath>

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_store.h"

void MissileBehaviour::OnStart() {
    mainPlayer = engine().Find(ObjectNames::MainPlayer);
    difficulty_ = CurrentDifficulty(engine());
}

void MissileBehaviour::OnUpdate() {
    if (GlobalInfo::MainGameInfo::pauseFlag) return;
    const float dt = time().deltaTime;
    eng::Transform& t = transform();
    t.Translate(eng::kVecForward * (kSpeed * dt), eng::Space::Self);
    // With jerky / aimError at 2 and a frame of 0.02 s it closes 4% of the angle; doubling
    // aimError halves that. SlerpToward clamps the share, so a long frame cannot overshoot.
    if (mainPlayer)
        t.SetRotation(enemy_support::SlerpToward(t.rotation(), t.position(), mainPlayer->transform().position(),
                                                 dt * jerky / difficulty_.aimError));  // a wider aim error steers more lazily
}

void MissileBehaviour::OnContactBegin(const eng::ContactInfo& contact) {
    // Several contacts can arrive before the object is gone; only the first counts.
    if (exploded_) return;
    exploded_ = true;
    if (explosion) engine().Instantiate(explosion.get(), contact.point, transform().rotation());
    // The collider's own tag decides when there is one, and the other object's tag only without
    // it.
    bool player = contact.otherCollider ? contact.otherCollider->CompareTag(Tags::Player)
                                        : (contact.other && contact.other->CompareTag(Tags::Player));
    if (player && mainPlayer) {
        // The damage goes to the object found in OnStart, not to the part that was struck.
        mainPlayer->SendMessage(Messages::OnDamage, Damage::HomingMissile);
        const eng::Vec3 back = -transform().forward();  // the HUD's hit-direction mark
        if (eng::GameObject* manager = engine().Find(ObjectNames::GameManager))
            manager->SendMessage(Messages::OnHitFrom, std::atan2(back.x, back.z) * eng::kRadToDeg);
    }
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}
