// TestBlastEffect: a stand-in impact effect for test scenes. It logs where it appeared and
// removes itself after `lifetime` seconds.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class TestBlastEffect : public eng::Behaviour {
public:
    ENG_COMPONENT(TestBlastEffect)
    static void Describe(eng::ClassBuilder<TestBlastEffect>& c) {
        c.Field("label", &TestBlastEffect::label);
        c.Field("lifetime", &TestBlastEffect::lifetime);
    }
    std::string label = "blast";
    float lifetime = 1;  ///< seconds

    void OnStart() override;
};
