// TruckDriver: drives the self-blasting truck at its target. Every physics step it heads its
// body (dynamic, rotation frozen) for the nearest active object tagged `targetTag` at
// `speed`, turning at most `turnRate` degrees a second, and keeps the vertical velocity that
// gravity gives it. Without a target it stands. The blast on arrival is truckselfblast's.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {
class Rigidbody;
}

class TruckDriver : public eng::Behaviour {
public:
    ENG_COMPONENT(TruckDriver)
    static void Describe(eng::ClassBuilder<TruckDriver>& c) {
        c.Field("speed", &TruckDriver::speed);
        c.Field("turnRate", &TruckDriver::turnRate);
        c.Field("targetTag", &TruckDriver::targetTag);
    }

    float speed = 4;                      ///< units per second
    float turnRate = 30;                  ///< degrees per second
    std::string targetTag = "playerpoint";

    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    eng::Ref<eng::Rigidbody> body_;
    eng::Ref<eng::GameObject> target_;
};
