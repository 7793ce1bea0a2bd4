/*
 * Flies a shell forward, turns a contact into damage, effects and messages, then destroys the
 * shell. The position stored at creation is used only at contact, for the bearing of an enemy
 * shell. In both branches the blast's filter does two jobs: it picks who is damaged and notes in
 * local flags what was reached. Whatever depends on those flags must therefore come after the
 * blast call.
 */
#include "tank/shell_behaviour.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/kits/blast.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

namespace {
constexpr float kArmourHitVolume = 0.5f;     // under the blast it rings over
constexpr float kArmourHitHeardWithin = 25;  // metres of full volume: the fight is 20 to 60 m away
}  // namespace

void ShellBehaviour::OnCreate() {
    body_ = gameObject().GetComponent<eng::Rigidbody>();
    origin_ = transform().position();
}

void ShellBehaviour::OnFixedUpdate() {
    if (GlobalInfo::MainGameInfo::pauseFlag) return;
    // The step length scales the velocity itself: at speed 1000 a 0.02 s step gives 20 units per
    // second, a 0.01 s step only 10. Changing the physics rate changes how fast shells fly.
    if (eng::Rigidbody* b = body_.get()) b->SetVelocity(transform().forward() * (time().fixedDeltaTime * speed));
}

void ShellBehaviour::OnContactBegin(const eng::ContactInfo& contact) {
    const eng::Vec3 p = contact.point;
    eng::PhysicsWorld& world = eng::PhysicsWorld::Of(engine());
    if (isPlayerShell) {
        bool enemyHit = false, armourHit = false;
        eng::SendBlastMessage(world, p, Damage::PlayerShellBlastRadius, Messages::OnDamage, Damage::PlayerShell,
                              [&enemyHit, &armourHit](const eng::Collider& c) {
                                  bool hurt = !c.CompareTag(Tags::Player) && !c.CompareTag(Tags::Terrain) &&
                                              !c.CompareTag(Tags::Border);
                                  armourHit = armourHit || c.CompareTag(Tags::EnemyTank);
                                  // Other colliders can be hurt too, but only these three tags
                                  // count for accuracy; a bunker or RPG does so without the armour
                                  // sound.
                                  enemyHit = enemyHit || (hurt && (c.CompareTag(Tags::EnemyTank) ||
                                                                   c.CompareTag(Tags::RPG) || c.CompareTag(Tags::Bunker)));
                                  return hurt;
                              });
        // Rings out over the blast, which sounds the same on a hit and a miss: the player hears
        // the shell strike home from across the field. Nothing to do where nothing is heard.
        const eng::Audio* audio = engine().Get<eng::Audio>();
        if (armourHit && !armourHitSound.empty() && audio && !audio->silent())
            eng::Audio::PlayClipAtPoint(engine(), armourHitSound, p, kArmourHitVolume, kArmourHitHeardWithin);
        if (enemyHit)  // the mission keeps the player's accuracy
            if (eng::GameObject* manager = engine().Find(ObjectNames::GameManager))
                manager->SendMessage(Messages::OnPlayerShellHit);
        // A contact without another collider counts as no border, so the effect still appears.
        bool border = contact.other && contact.other->CompareTag(Tags::Border);
        if (!border && detonator_base) engine().Instantiate(detonator_base.get(), p, eng::QuatIdentity());
    } else {
        bool playerHit = false;
        eng::SendBlastMessage(world, p, Damage::EnemyShellBlastRadius, Messages::OnDamage, Damage::EnemyShell,
                              [&playerHit](const eng::Collider& c) {
                                  playerHit = playerHit || c.CompareTag(Tags::Player);
                                  return c.CompareTag(Tags::Player);
                              });
        const eng::Vec3 back = origin_ - p;
        // Straight above or below there is no bearing, and atan2(0, 0) would pass for a shot from
        // +z. Otherwise 0 degrees is +z and 90 is +x.
        if (playerHit && (back.x != 0 || back.z != 0))
            if (eng::GameObject* manager = engine().Find(ObjectNames::GameManager))
                manager->SendMessage(Messages::OnHitFrom, std::atan2(back.x, back.z) * eng::kRadToDeg);
        if (detonator_crazySparks) engine().Instantiate(detonator_crazySparks.get(), p, eng::QuatIdentity());
    }
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}
