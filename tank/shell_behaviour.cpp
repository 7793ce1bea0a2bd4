/*
 * Flies a shell at constant velocity and turns its first contact into blast damage, an impact
 * effect and a message to the mission controller. OnCreate caches the body and the starting point,
 * OnFixedUpdate steers the body, and OnContactBegin uses the starting point to report where an
 * enemy shot came from. The isPlayerShell flag picks the branch at contact, so it has to be set
 * before the shell hits something.
 */
#include "tank/shell_behaviour.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/kits/blast.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

void ShellBehaviour::OnCreate() {
    body_ = gameObject().GetComponent<eng::Rigidbody>();
    origin_ = transform().position();
}

void ShellBehaviour::OnFixedUpdate() {
    if (GlobalInfo::MainGameInfo::pauseFlag) return;
    // Rewriting the velocity each step overrides whatever gravity or drag did to it. With a step
    // of 0.02 s and speed 1000 the shell flies at 20 units per second.
    if (eng::Rigidbody* b = body_.get()) b->SetVelocity(transform().forward() * (time().fixedDeltaTime * speed));
}

void ShellBehaviour::OnContactBegin(const eng::ContactInfo& contact) {
    const eng::Vec3 p = contact.point;
    eng::PhysicsWorld& world = eng::PhysicsWorld::Of(engine());
    if (isPlayerShell) {
        bool enemyHit = false;
        eng::SendBlastMessage(world, p, Damage::PlayerShellBlastRadius, Messages::OnDamage, Damage::PlayerShell,
                              [&enemyHit](const eng::Collider& c) {
                                  bool hurt = !c.CompareTag(Tags::Player) && !c.CompareTag(Tags::Terrain) &&
                                              !c.CompareTag(Tags::Border);
                                  // The returned value decides who is damaged, while enemyHit only
                                  // gathers whether an enemy was among them. Other objects can be
                                  // hurt without counting as a hit, and several enemies in one
                                  // blast still give one message.
                                  enemyHit = enemyHit || (hurt && (c.CompareTag(Tags::EnemyTank) ||
                                                                   c.CompareTag(Tags::RPG) || c.CompareTag(Tags::Bunker)));
                                  return hurt;
                              });
        if (enemyHit)  // the mission keeps the player's accuracy
            if (eng::GameObject* manager = engine().Find(ObjectNames::GameManager))
                manager->SendMessage(Messages::OnPlayerShellHit);
        // A contact without another collider counts as not being the border, so the effect still
        // appears.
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
        // The bearing ignores height and is 0 along +z and 90 along +x: back = (3, 0, 3) gives 45.
        // With x and z both 0 there is no direction to report, so no message goes out.
        if (playerHit && (back.x != 0 || back.z != 0))
            if (eng::GameObject* manager = engine().Find(ObjectNames::GameManager))
                manager->SendMessage(Messages::OnHitFrom, std::atan2(back.x, back.z) * eng::kRadToDeg);
        if (detonator_crazySparks) engine().Instantiate(detonator_crazySparks.get(), p, eng::QuatIdentity());
    }
    engine().Destroy(&gameObject());
    engine().ReleaseUnusedAssets();
}
