// DamageUpwards: passes the damage its own object takes on to `body`.
//
// Shells damage the object of every collider in their blast; a collider that sits on a child
// of a tank carries this relay so the hit reaches the component that keeps the hit points.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class DamageUpwards : public eng::Behaviour {
public:
    ENG_COMPONENT(DamageUpwards)
    static void Describe(eng::ClassBuilder<DamageUpwards>& c) {
        c.Field("body", &DamageUpwards::body);
        c.Receiver("OnDamage", &DamageUpwards::OnDamage);
    }

    eng::Ref<eng::GameObject> body;  ///< the object that should receive the damage

    void OnDamage(float amount);
};
