// MissionStats: the figures of the end panels. It counts the player's shots and the shells
// that reached an enemy (the object messages OnPlayerShotFired and OnPlayerShellHit sent to
// "GameManager"), the seconds of play from the start button on, and the coins earned since the
// scene began; when the clear or the failure panel shows, it writes two lines into it:
//   "Kills 3 / 4    Accuracy 75 %"
//   "Time 01:23    Coins +300"
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"

class MissionStats : public eng::Behaviour {
public:
    ENG_COMPONENT(MissionStats)
    static void Describe(eng::ClassBuilder<MissionStats>& c) {
        c.Field("clearLine1", &MissionStats::clearLine1);
        c.Field("clearLine2", &MissionStats::clearLine2);
        c.Field("failLine1", &MissionStats::failLine1);
        c.Field("failLine2", &MissionStats::failLine2);
        c.Receiver("OnPlayerShotFired", &MissionStats::OnPlayerShotFired);
        c.Receiver("OnPlayerShellHit", &MissionStats::OnPlayerShellHit);
    }

    eng::Ref<eng::Label> clearLine1, clearLine2;  ///< on the clear panel
    eng::Ref<eng::Label> failLine1, failLine2;    ///< on the failure panel

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    void OnPlayerShotFired() { ++shots_; }
    void OnPlayerShellHit() { ++hits_; }

    int32_t shots() const { return shots_; }
    int32_t hits() const { return hits_; }
    float playSeconds() const { return playSeconds_; }

private:
    int32_t SavedCoins() const;
    void Fill(eng::Label* line1, eng::Label* line2);

    int32_t shots_ = 0, hits_ = 0;
    float playSeconds_ = 0;
    int32_t startCoins_ = 0;
    int32_t enemies_ = 0;                 // at the start of play
    eng::Ref<eng::GameObject> container_;  // the mission's enemies, kept: a clear moves currentMission on
    bool filled_ = false;
};
