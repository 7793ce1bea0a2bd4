// HeliRocketBehaviour: a helicopter's rocket. It flies straight at kSpeed and looks one frame
// ahead with a ray: a "Player" collider there takes OnDamage(Damage::HelicopterRocket) and the
// rocket explodes at once; terrain makes it explode (no damage) and vanish kTerrainLinger later;
// anything else it passes through. It has no collider of its own and no time limit.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class HeliRocketBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(HeliRocketBehaviour)
    static void Describe(eng::ClassBuilder<HeliRocketBehaviour>& c) {
        c.Field("explosionParticle", &HeliRocketBehaviour::explosionParticle);
    }

    static constexpr float kSpeed = 100;            ///< units per second
    static constexpr float kTerrainLinger = 0.2f;   ///< seconds

    bool bflag = false;                           ///< the rocket has hit
    eng::Ref<eng::GameObject> explosionParticle;  ///< spawned where it hits

    void OnUpdate() override;
};
