// KitProjectile: the tank-vehicle kit's projectile.
//
// Launched along its forward axis when it starts, it flies under gravity until its
// first contact. There the kit's own explosion runs (the `explosion` effect at the
// first contact point, an outward push of the rigid bodies round it, removal of the
// projectile), followed by the owner's damage rule:
//   - a player projectile (`isPlayerShell`, set by SetFlag(true)) sends
//     damageMessage(playerShellDamage) to the object of every collider within
//     playerShellRadius whose object is tagged neither playerTag nor one of sceneryTags;
//   - any other projectile sends damageMessage(enemyShellDamage) to the object of every
//     collider within enemyShellRadius whose object is tagged playerTag.
// One message per collider. Finally unreferenced assets are released.
//
// The defaults of the rule's fields are the protocol of the tank game this kit ships with.
//
// Dependencies: platform/core, platform/physics.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {

class KitProjectile : public Behaviour {
public:
    ENG_COMPONENT(KitProjectile)
    static void Describe(ClassBuilder<KitProjectile>& c) {
        c.Field("launchSpeed", &KitProjectile::launchSpeed);
        c.Field("lifetime", &KitProjectile::lifetime);
        c.Field("explosion", &KitProjectile::explosion);
        c.Field("explosionForce", &KitProjectile::explosionForce);
        c.Field("explosionRadius", &KitProjectile::explosionRadius);
        c.Field("upwardsModifier", &KitProjectile::upwardsModifier);
        c.Field("isPlayerShell", &KitProjectile::isPlayerShell);
        c.Field("damageMessage", &KitProjectile::damageMessage);
        c.Field("playerTag", &KitProjectile::playerTag);
        c.Field("sceneryTags", &KitProjectile::sceneryTags);
        c.Field("playerShellDamage", &KitProjectile::playerShellDamage);
        c.Field("playerShellRadius", &KitProjectile::playerShellRadius);
        c.Field("enemyShellDamage", &KitProjectile::enemyShellDamage);
        c.Field("enemyShellRadius", &KitProjectile::enemyShellRadius);
        c.Receiver("SetFlag", &KitProjectile::SetFlag);
    }

    // [SECTION] Flight
    float launchSpeed = 80;  ///< units/s along forward, given once when it starts
    float lifetime = 10;     ///< seconds until a projectile that hits nothing removes itself; 0: never

    // [SECTION] The kit's explosion
    Ref<GameObject> explosion;     ///< effect template spawned at the impact; none: no effect
    float explosionForce = 600;    ///< N·s given to a body at the very centre
    float explosionRadius = 8;     ///< units
    float upwardsModifier = 1;     ///< units the push's centre is moved down, so it also lifts

    // [SECTION] Ownership and damage
    bool isPlayerShell = false;
    std::string damageMessage = "OnDamage";
    std::string playerTag = "Player";
    std::vector<std::string> sceneryTags{"Terrain", "Border"};
    float playerShellDamage = 10;
    float playerShellRadius = 10;
    float enemyShellDamage = 5;
    float enemyShellRadius = 3;

    void OnStart() override;
    void OnContactBegin(const ContactInfo& contact) override;

    void SetFlag(bool value) { isPlayerShell = value; }

private:
    void Explode(Vec3 point);
    void ApplyDamage(Vec3 point);
};

}  // namespace eng
