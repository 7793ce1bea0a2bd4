// MissileBehaviour: the jet's homing missile. Unless the game is paused it flies kSpeed along its
// nose and turns toward the player ("MainPlayer") by the share frame time × `jerky` of the
// remaining angle each frame. Its first contact, with anything, leaves `explosion` at the contact
// point and removes it; only a "Player" collider makes it deal Damage::HomingMissile, to the tank
// object "MainPlayer" itself. The template gives it a rigid body without gravity, a collider, and
// an AutoDestruct so that a missile that finds nothing does not fly for ever.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"

class MissileBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(MissileBehaviour)
    static void Describe(eng::ClassBuilder<MissileBehaviour>& c) {
        c.Field("explosion", &MissileBehaviour::explosion);
        c.Field("jerky", &MissileBehaviour::jerky);
    }

    static constexpr float kSpeed = 20;  ///< units per second

    eng::Ref<eng::GameObject> mainPlayer;  ///< "MainPlayer" (first activation)
    eng::Ref<eng::GameObject> explosion;   ///< spawned at the contact point
    float jerky = 0.5f;                    ///< steering factor, 1/s

    void OnStart() override;
    void OnUpdate() override;
    void OnContactBegin(const eng::ContactInfo& contact) override;

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
    bool exploded_ = false;
};
