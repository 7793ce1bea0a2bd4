/*
 * Saves the game clock in OnStart, then turns the time since into label text on each update.
 */
#include "mission/timer.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"

namespace {

struct ClockParts {
    int32_t minutes, seconds, fraction;
};

// Every part is rounded down, so the clock never runs ahead: 125.5 seconds gives 2 minutes, 5
// seconds and 50 hundredths.
ClockParts Split(float t) {
    return {static_cast<int32_t>(std::floor(t / 60)), static_cast<int32_t>(std::floor(std::fmod(t, 60.0f))),
            static_cast<int32_t>(std::floor(std::fmod(t * 100, 100.0f)))};
}

}  // namespace

void Timer::OnStart() { starttime = static_cast<float>(engine().time().time); }

void Timer::OnUpdate() {
    timecount = static_cast<float>(engine().time().time) - starttime;
    ClockParts p = Split(timecount);
    minutes = p.minutes;
    seconds = p.seconds;
    fraction = p.fraction;
    if (eng::Label* label = timerLabel.get()) label->text = Format(timecount);
}

std::string Timer::Format(float t) {
    ClockParts p = Split(t);
    return fmt::format("{:02} : {:02} : {:02}", p.minutes, p.seconds, p.fraction);
}
