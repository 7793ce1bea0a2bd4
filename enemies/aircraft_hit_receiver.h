// AircraftHitReceiver: lets the player's weapons reach an aircraft. Shells and air bursts send
// OnDamage(amount) to what they strike; on a helicopter or a jet this turns it into the
// aircraft's own death rule: `hitPointsPerDamage` × amount (rounded, at least 1) off the
// object's DamageManager, and Damage(amount) to the object, which a jet's F16HealthBehaviour
// answers. An object with neither ignores the hit.
#pragma once

#include "platform/core/behaviour.h"

class AircraftHitReceiver : public eng::Behaviour {
public:
    ENG_COMPONENT(AircraftHitReceiver)
    static void Describe(eng::ClassBuilder<AircraftHitReceiver>& c) {
        c.Field("hitPointsPerDamage", &AircraftHitReceiver::hitPointsPerDamage);
        c.Receiver("OnDamage", &AircraftHitReceiver::OnDamage);
    }

    float hitPointsPerDamage = 2;  ///< a player shell (10) takes 20 HP: a default helicopter dies on the fifth

    void OnDamage(float amount);
};
