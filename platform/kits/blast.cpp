/*
 * Finds the colliders in a sphere and either sends their objects a damage message or pushes their
 * rigid bodies. Both functions start from the same overlap query; messages go out per collider,
 * pushes per body.
 */
#include "platform/kits/blast.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

int SendBlastMessage(PhysicsWorld& world, Vec3 centre, float radius, std::string_view message, float amount,
                     const std::function<bool(const Collider&)>& accepts) {
    std::vector<Collider*> found;
    world.OverlapSphere(centre, radius, found);
    // Receivers run in between; weak handles keep the loop safe whatever they do.
    std::vector<Ref<Collider>> targets(found.begin(), found.end());
    int sent = 0;
    for (const Ref<Collider>& ref : targets) {
        Collider* c = ref.get();
        // Looked up and filtered just before its own message, so `accepts` sees what earlier
        // receivers have done. `accepts` must hold a callable.
        if (!c || !accepts(*c)) continue;
        c->gameObject().SendMessage(message, amount);
        ++sent;
    }
    return sent;
}

int PushBodiesInBlast(PhysicsWorld& world, Vec3 centre, float radius, float force, float upwardsModifier) {
    std::vector<Collider*> found;
    world.OverlapSphere(centre, radius, found);
    // Collected before pushing so that a body with three colliders in range is pushed, and
    // counted, once.
    std::vector<Rigidbody*> bodies;
    for (Collider* c : found)
        if (Rigidbody* b = c->attachedRigidbody(); b && !b->isKinematic &&
                                                   std::find(bodies.begin(), bodies.end(), b) == bodies.end())
            bodies.push_back(b);
    for (Rigidbody* b : bodies) b->AddExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Impulse);
    return int(bodies.size());
}

}  // namespace eng
