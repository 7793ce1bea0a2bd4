// TimerMulti: the countdown of a timed mission. When `timeLeft` runs out the mission counts as
// won: the completion message shows (once), the mission's objects hide, the main camera leaves
// its parent, play freezes (pauseFlag) and the player's tank is switched off. It re-applies
// that ended state every frame; the countdown label goes on below zero.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"

class TimerMulti : public eng::Behaviour {
public:
    ENG_COMPONENT(TimerMulti)
    static void Describe(eng::ClassBuilder<TimerMulti>& c) {
        c.Field("LevlCompleteText", &TimerMulti::LevlCompleteText);
        c.Field("LevlComplete", &TimerMulti::LevlComplete);
        c.Field("MissionObjects", &TimerMulti::MissionObjects);
        c.Field("ScoreText", &TimerMulti::ScoreText);
        c.Field("TimeText", &TimerMulti::TimeText);
        c.Field("timeLeft", &TimerMulti::timeLeft);
        c.Receiver("CompletePnel", &TimerMulti::CompletePnel);
    }

    eng::Ref<eng::GameObject> LevlCompleteText;  ///< mission-complete message
    eng::Ref<eng::GameObject> LevlComplete;      ///< completion panel
    eng::Ref<eng::GameObject> MissionObjects;    ///< hidden when time runs out
    eng::Ref<eng::Label> ScoreText;              ///< unused
    eng::Ref<eng::Label> TimeText;               ///< seconds left
    float timeLeft = 200;                        ///< seconds

    void OnStart() override;
    void OnUpdate() override;

    /// Hides the completion message and shows the completion panel.
    void CompletePnel();

private:
    eng::Ref<eng::GameObject> mainPlayer;  ///< the object tagged "Player"
    [[maybe_unused]] int32_t LevelReward = 0, score = 0;  ///< unused
    int32_t abAds = 0;                     ///< 1 while running, 2 once ended: the message shows once
    int32_t abAds1 = 0;                    ///< unused
};
