// FlightOnDead: the death hook of aircraft. DamageManager calls OnDead(killer) on the object's
// FlightOnDead just before it dies; this one does nothing, derived classes add a crash.
//
// Dependencies: platform/core.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {

class FlightOnDead : public Behaviour {
public:
    ENG_COMPONENT(FlightOnDead)
    template <class C>
    static void Describe(C& c) {
        c.Receiver("OnDead", &FlightOnDead::OnDead);
    }

    /// The object's hit points ran out; `killer` is the Owner of what hit it (may be null).
    virtual void OnDead(GameObject* killer) { (void)killer; }
};

}  // namespace eng
