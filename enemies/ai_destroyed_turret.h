// AIDestroyedTurret: the turret piece of a tank wreck, kicked upwards once when the wreck
// appears: a force of kKick straight up at the piece's own position, for one physics step.
// The piece needs a (non-kinematic) Rigidbody of its own.
#pragma once

#include "platform/core/behaviour.h"

class AIDestroyedTurret : public eng::Behaviour {
public:
    ENG_COMPONENT(AIDestroyedTurret)

    static constexpr float kKick = 100;  ///< newtons, for one physics step

    void OnStart() override;
};
