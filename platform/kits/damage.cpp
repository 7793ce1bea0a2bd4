/*
 * Runs a missile's warhead from its start to its removal. OnStart sets up the fuse, then either
 * OnUpdate, when it has burnt, or OnContactBegin leads to Active, which spawns the effect, deals
 * area damage and destroys the object. The flag gone_ is shared by these paths so that the warhead
 * ends only once.
 */
#include "platform/kits/damage.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/kits/damage_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

void Damage::OnStart() {
    timetemp = time().time;
    // A fuse of 4 s becomes one between 2 and 4 s; 0 stays 0, which means no fuse.
    if (RandomTimeActive) TimeActive = engine().RandomRange(TimeActive * 0.5f, TimeActive);
    if (!Owner) return;
    std::vector<Collider*> own, theirs;
    gameObject().GetComponentsInChildren(own);
    Owner->GetComponentsInChildren(theirs);
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    for (Collider* a : own)
        for (Collider* b : theirs) world.IgnoreCollision(*a, *b);
}

void Damage::OnUpdate() {
    if (TimeActive > 0 && time().time >= timetemp + TimeActive) Active();
}

void Damage::OnContactBegin(const ContactInfo& contact) {
    // One warhead can touch several objects; contacts after its end are ignored.
    if (gone_ || !contact.other) return;
    GameObject& struck = *contact.other;
    if (struck.CompareTag(playerTag)) struck.SendMessage(damageMessage, messageDamage);
    if (!HitedActive) {
        gone_ = true;
        engine().Destroy(&gameObject());
        return;
    }
    if (struck.CompareTag(missileTag) || struck.tag() == gameObject().tag()) return;
    if (!Explosive) NormalDamage(struck);
    Active();
}

void Damage::Active() {
    if (gone_) return;
    // Set before the blast, because damage receivers run inside it and may call Active again.
    gone_ = true;
    const Transform& t = transform();
    if (Effect)
        if (GameObject* fx = engine().Instantiate(Effect.get(), t.position(), t.rotation()))
            engine().Destroy(fx, LifeTimeEffect);
    if (Explosive) ExplosionDamage();
    engine().Destroy(&gameObject());
}

void Damage::ExplosionDamage() {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    const Vec3 centre = transform().position();
    std::vector<Collider*> found;
    world.OverlapSphere(centre, ExplosionRadius, found);
    std::vector<Ref<Collider>> inBlast(found.begin(), found.end());  // receivers may destroy colliders
    for (Ref<Collider>& ref : inBlast) {
        Collider* c = ref.get();
        // The warhead's own collider lies in its blast too and is skipped.
        if (!c || &c->gameObject() == &gameObject()) continue;
        if (auto* hp = c->gameObject().GetComponent<DamageManager>()) hp->ApplyDamage(damage, Owner.get());
        // ApplyDamage may have destroyed the collider, so the handle is tested again before the
        // push.
        if (!ref) continue;
        Rigidbody* body = ref->gameObject().GetComponent<Rigidbody>();
        if (body && !body->isKinematic)
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier, ForceMode::Impulse);
    }
}

void Damage::NormalDamage(GameObject& struck) {
    if (auto* hp = struck.GetComponent<DamageManager>()) hp->ApplyDamage(damage, Owner.get());
}

}  // namespace eng
