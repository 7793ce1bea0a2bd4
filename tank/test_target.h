// TestTarget: a stand-in damage receiver for test scenes and tests. It takes OnDamage(amount)
// off its health and logs every hit; it never dies.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"

class TestTarget : public eng::Behaviour {
public:
    ENG_COMPONENT(TestTarget)
    static void Describe(eng::ClassBuilder<TestTarget>& c) {
        c.Field("health", &TestTarget::health);
        c.Receiver("OnDamage", &TestTarget::OnDamage);
    }
    float health = 100;
    int32_t hits = 0;     ///< messages received
    float taken = 0;      ///< damage received in all

    void OnDamage(float amount);
};
