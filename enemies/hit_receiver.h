// HitReceiver: lets the player's weapons reach the enemies that have no OnDamage of their own
// (helicopters, jets, trucks). Shells and air bursts send OnDamage(amount) to what they
// strike; this turns it into the target's own death rule: `hitPointsPerDamage` × amount (rounded, at least 1) off the
// object's DamageManager, and Damage(amount) to the object, which a jet's F16HealthBehaviour
// answers. An object with neither ignores the hit.
#pragma once

#include "platform/core/behaviour.h"

class HitReceiver : public eng::Behaviour {
public:
    ENG_COMPONENT(HitReceiver)
    static void Describe(eng::ClassBuilder<HitReceiver>& c) {
        c.Field("hitPointsPerDamage", &HitReceiver::hitPointsPerDamage);
        c.Receiver("OnDamage", &HitReceiver::OnDamage);
    }

    float hitPointsPerDamage = 2;  ///< a player shell (Damage::PlayerShell) takes twice its damage: a default DamageManager dies on the fifth

    void OnDamage(float amount);
};
