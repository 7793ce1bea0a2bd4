// FighterMissileBehaviour: a look-ahead ray on a missile. Until it has found something, every
// frame (not while time stands still) it casts a ray along its forward, kReachPerSecond × frame
// time long,
// and sends OnHealthCalc once to the object of the first collider hit. It does not move the
// missile; nothing in the game answers the message.
#pragma once

#include "platform/core/behaviour.h"

class FighterMissileBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(FighterMissileBehaviour)
    static void Describe(eng::ClassBuilder<FighterMissileBehaviour>& c) {
        c.Field("calcFlag", &FighterMissileBehaviour::calcFlag);
    }

    static constexpr float kReachPerSecond = 8000;
    static constexpr float kLeastFrame = 0.0001f;  ///< seconds counted for a frame time of 0

    bool calcFlag = false;  ///< the message has been sent

    void OnUpdate() override;
};
