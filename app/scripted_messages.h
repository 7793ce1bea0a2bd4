// Sends object messages on a schedule of real seconds, for test scenes and screenshots of
// screens that are otherwise reached by tapping (a paused mission, an ad on screen):
//
//   {"type": "ScriptedMessages", "targets": ["GameManager", "AdManager"],
//    "operations": ["OnPauseButtonPressed", "ShowSequence"], "seconds": [1.0, 1.5]}
//
// Entry i sends operations[i] to the object at targets[i] once, seconds[i] of real time after
// the component's first frame (real time, so a paused game still gets them). An int argument,
// when `arguments` has an entry i, goes with the message.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

class ScriptedMessages : public eng::Behaviour {
public:
    ENG_COMPONENT(ScriptedMessages)
    static void Describe(eng::ClassBuilder<ScriptedMessages>& c) {
        c.Field("targets", &ScriptedMessages::targets);
        c.Field("operations", &ScriptedMessages::operations);
        c.Field("seconds", &ScriptedMessages::seconds);
        c.Field("arguments", &ScriptedMessages::arguments);
    }

    std::vector<std::string> targets;
    std::vector<std::string> operations;
    std::vector<float> seconds;
    std::vector<int32_t> arguments;

    void OnStart() override;
    void OnUpdate() override;

private:
    double start_ = 0;
    size_t sent_ = 0;  // entries are sent in order
};
