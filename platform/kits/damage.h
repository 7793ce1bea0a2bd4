// Damage: the warhead of the weapons kit's missiles.
//
// On first activation it notes the game clock, shortens the fuse `TimeActive` at random (to
// between half and all of it) when `RandomTimeActive`, and stops contacts between its own
// collider and the Owner's colliders. Once the fuse has burnt (TimeActive > 0) it goes off:
// Active() spawns `Effect` (removed after LifeTimeEffect s), deals area damage when
// `Explosive`, and removes the warhead.
//
// On contact it first sends `damageMessage`(`messageDamage`) to a struck object tagged
// `playerTag`. Then, with `HitedActive` clear, it only disappears; otherwise, unless the struck
// object is tagged `missileTag` or carries the warhead's own tag, it deals its integer damage
// to the struck object's DamageManager (when not Explosive) and goes off.
//
// ExplosionDamage() gives the object of every collider within ExplosionRadius its integer
// damage when it has a DamageManager, and a push away (ExplosionForce, upward modifier kUpwardsModifier) when
// it has a rigid body: once per collider, so an object with two colliders there gets both twice.
//
// The defaults of the message fields are the protocol of the tank game the kit ships with.
//
// Dependencies: platform/core, platform/physics, platform/kits (DamageManager).
#pragma once

#include <string>

#include "platform/kits/damage_base.h"

namespace eng {

class Damage : public DamageBase {
public:
    ENG_COMPONENT(Damage)
    static void Describe(ClassBuilder<Damage>& c) {
        DamageBase::Describe(c);
        c.Field("Explosive", &Damage::Explosive);
        c.Field("ExplosionRadius", &Damage::ExplosionRadius);
        c.Field("ExplosionForce", &Damage::ExplosionForce);
        c.Field("HitedActive", &Damage::HitedActive);
        c.Field("TimeActive", &Damage::TimeActive);
        c.Field("RandomTimeActive", &Damage::RandomTimeActive);
        c.Field("playerTag", &Damage::playerTag);
        c.Field("missileTag", &Damage::missileTag);
        c.Field("damageMessage", &Damage::damageMessage);
        c.Field("messageDamage", &Damage::messageDamage);
        c.Receiver("Active", &Damage::Active);
    }

    static constexpr float kUpwardsModifier = 3;

    bool Explosive = false;         ///< area damage and push instead of damage to the struck object
    float ExplosionRadius = 20;     ///< units
    float ExplosionForce = 1000;    ///< push at the centre
    bool HitedActive = true;        ///< a contact sets it off; clear: a contact only removes it
    float TimeActive = 0;           ///< fuse, seconds after first activation; 0: none
    bool RandomTimeActive = false;  ///< shorten the fuse at random on first activation
    double timetemp = 0;            ///< game clock at first activation

    std::string playerTag = "Player";        ///< struck objects with this tag get the message
    std::string missileTag = "Missile";      ///< contacts with other missiles do nothing further
    std::string damageMessage = "OnDamage";
    float messageDamage = 8;

    void OnStart() override;
    void OnUpdate() override;
    void OnContactBegin(const ContactInfo& contact) override;

    /// Goes off: effect, area damage when Explosive, removal. Only the first call counts.
    void Active();
    void ExplosionDamage();
    void NormalDamage(GameObject& struck);

private:
    bool gone_ = false;
};

}  // namespace eng
