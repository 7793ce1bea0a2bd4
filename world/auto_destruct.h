// AutoDestruct: removes its object `lifeCycle` seconds of game time after its first activation
// (routine SelfDestroy). DestroyObjects does the same after a fixed kDelay (routine Disable).
#pragma once

#include "platform/core/behaviour.h"

class AutoDestruct : public eng::Behaviour {
public:
    ENG_COMPONENT(AutoDestruct)
    static void Describe(eng::ClassBuilder<AutoDestruct>& c) { c.Field("lifeCycle", &AutoDestruct::lifeCycle); }

    float lifeCycle = 3;  ///< seconds until removal

    void OnStart() override;

private:
    eng::Routine SelfDestroy();
};

class DestroyObjects : public eng::Behaviour {
public:
    ENG_COMPONENT(DestroyObjects)

    static constexpr float kDelay = 3;  ///< seconds

    void OnStart() override;

private:
    eng::Routine Disable();
};
