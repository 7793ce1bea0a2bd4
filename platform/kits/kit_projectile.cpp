/*
 * Launches a projectile and, on contact, runs its explosion and then its damage rule at the
 * contact point. Explode asks for the projectile's destruction before the damage is dealt, and
 * ApplyDamage still reads its fields, so Destroy must leave the object alive until the callback
 * ends.
 */
#include "platform/kits/kit_projectile.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/kits/blast.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

void KitProjectile::OnStart() {
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetVelocity(transform().forward() * launchSpeed);
    if (lifetime > 0) engine().Destroy(&gameObject(), lifetime);
}

void KitProjectile::OnContactBegin(const ContactInfo& contact) {
    Vec3 point = contact.point;
    Explode(point);
    ApplyDamage(point);
    engine().ReleaseUnusedAssets();
}

void KitProjectile::Explode(Vec3 point) {
    if (GameObject* effect = explosion.get()) engine().Instantiate(effect, point, QuatIdentity());
    PushBodiesInBlast(PhysicsWorld::Of(engine()), point, explosionRadius, explosionForce, upwardsModifier);
    engine().Destroy(&gameObject());
}

void KitProjectile::ApplyDamage(Vec3 point) {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    if (isPlayerShell) {
        // The filter turns down the player's own colliders before it looks at the scenery; with an
        // empty scenery list everything not tagged as the player passes.
        SendBlastMessage(world, point, playerShellRadius, damageMessage, playerShellDamage, [this](const Collider& c) {
            if (c.CompareTag(playerTag)) return false;
            return std::none_of(sceneryTags.begin(), sceneryTags.end(), [&](const std::string& t) { return c.CompareTag(t); });
        });
    } else {
        SendBlastMessage(world, point, enemyShellRadius, damageMessage, enemyShellDamage,
                         [this](const Collider& c) { return c.CompareTag(playerTag); });
    }
}

}  // namespace eng
