// TimedMission: runs a timed mission's countdown (a TimerMulti on the `countdown` object,
// inactive in the level data) from the moment play starts, not from the briefing, and ends
// the mission through the mission controller once time has run out: TimerMulti freezes play
// and counts the mission as won, and LevelClear then shows the clear panel, moves on to the
// next mission and unlocks it, as killing the last enemy would. The mission can also be won
// the ordinary way, by destroying every enemy before the time is up.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class EventHandler;

class TimedMission : public eng::Behaviour {
public:
    ENG_COMPONENT(TimedMission)
    static void Describe(eng::ClassBuilder<TimedMission>& c) { c.Field("countdown", &TimedMission::countdown); }

    eng::Ref<eng::GameObject> countdown;  ///< the object with the TimerMulti

    void OnUpdate() override;      ///< starts the countdown with play
    void OnLateUpdate() override;  ///< after the countdown's tick: the clear, once time is up

private:
    EventHandler* Mission();
    eng::Ref<EventHandler> mission_;
    bool started_ = false;
};
