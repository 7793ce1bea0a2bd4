/*
 * Deals a blast's damage once, in OnStart, to the tagged objects whose colliders the sphere
 * overlaps.
 */
#include "enemies/air_burst.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/protocol.h"

void AirBurst::OnStart() {
    auto* physics = engine().Get<eng::PhysicsWorld>();
    if (!physics) return;
    std::vector<eng::Collider*> found;
    physics->OverlapSphere(transform().position(), radius, found);
    std::vector<eng::Ref<eng::GameObject>> struck;
    for (eng::Collider* c : found) {
        eng::GameObject* o = &c->gameObject();
        bool tagged = std::any_of(targetTags.begin(), targetTags.end(), [o](const std::string& t) { return o->CompareTag(t); });
        // An object with several colliders turns up several times in `found`; without this test it
        // would be damaged once for each.
        bool seen = std::any_of(struck.begin(), struck.end(), [o](const eng::Ref<eng::GameObject>& r) { return r.get() == o; });
        if (tagged && !seen) struck.emplace_back(o);
    }
    // Messages go out only after the list is complete, and each reference is tested again in case
    // an earlier hit removed its object.
    for (auto& o : struck)
        if (o) o->SendMessage(Messages::OnDamage, damage);
}
