// Timer: an elapsed-time clock label, "mm : ss : hh" (minutes, seconds, hundredths), counted in
// game time from the component's first activation; it stands still while the game is frozen.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/ui/label.h"

class Timer : public eng::Behaviour {
public:
    ENG_COMPONENT(Timer)
    static void Describe(eng::ClassBuilder<Timer>& c) { c.Field("timerLabel", &Timer::timerLabel); }

    eng::Ref<eng::Label> timerLabel;  ///< shows the clock

    void OnStart() override;
    void OnUpdate() override;

    /// The clock text for a number of seconds: 83.456 → "01 : 23 : 45".
    static std::string Format(float seconds);

private:
    float timecount = 0;  ///< seconds since first activation
    [[maybe_unused]] float time = 0;  ///< unused
    float starttime = 0;  ///< game clock at first activation
    int32_t fraction = 0, minutes = 0, seconds = 0;
};
