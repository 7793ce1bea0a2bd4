// The physics suites' scene (the tests' one world builder, tests/support/test_world.h) and a
// probe that records contact and trigger events.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "tests/support/test_world.h"

class EventProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(EventProbe)
    std::vector<eng::ContactInfo> contacts;
    std::vector<eng::TriggerInfo> triggers;
    bool destroySelfOnContact = false;
    int* contactTally = nullptr;  ///< counts contacts where the test can still read it after the probe is gone
    void OnContactBegin(const eng::ContactInfo& c) override {
        contacts.push_back(c);
        if (contactTally) ++*contactTally;
        if (destroySelfOnContact) engine().Destroy(&gameObject());
    }
    void OnTriggerEnter(const eng::TriggerInfo& t) override { triggers.push_back(t); }
};

/// The physics suites' world: the tests' one world builder.
using PhysicsScene = test_support::TestWorld;
