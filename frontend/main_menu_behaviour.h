// MainMenuBehaviour: the menu scene's mode selection and mission select.
//
// Panels: mode selection (`ModSelectionPanel`) -> WarZone -> mission select
// (`springMissionSelect`) -> OnMission_N -> the mission loading screen (`LoadingLevels`).
// MultiPlayer opens `LoadingMultiPlayer` when a network is there, else `InternetPanal`.
// Every frame the coins label shows the saved "Coins" and the mission buttons up to
// maxLevelIndex (the saved "MaxLevel", clamped to 0..10 at first activation) can be pressed.
// A tap on a locked one says in `lockNote` (the line above the grid) which mission to clear
// first, in `lockNoteColor`, for `lockNoteSeconds`; then the line says what it said before.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

class MainMenuBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(MainMenuBehaviour)
    static void Describe(eng::ClassBuilder<MainMenuBehaviour>& c) {
        c.Field("springMissionSelect", &MainMenuBehaviour::springMissionSelect);
        c.Field("ModSelectionPanel", &MainMenuBehaviour::ModSelectionPanel);
        c.Field("mission_But", &MainMenuBehaviour::mission_But);
        c.Field("LoadingMultiPlayer", &MainMenuBehaviour::LoadingMultiPlayer);
        c.Field("LoadingLevels", &MainMenuBehaviour::LoadingLevels);
        c.Field("InternetPanal", &MainMenuBehaviour::InternetPanal);
        c.Field("RemainingCoins", &MainMenuBehaviour::RemainingCoins);
        c.Field("lockNote", &MainMenuBehaviour::lockNote);
        c.Field("lockNoteColor", &MainMenuBehaviour::lockNoteColor);
        c.Field("lockNoteSeconds", &MainMenuBehaviour::lockNoteSeconds);
        c.Receiver("WarZone", &MainMenuBehaviour::WarZone);
        c.Receiver("MultiPlayer", &MainMenuBehaviour::MultiPlayer);
        c.Receiver("ModSelection", &MainMenuBehaviour::ModSelection);
        c.Receiver("OnMissionSelectToMain", &MainMenuBehaviour::OnMissionSelectToMain);
        c.Receiver("OnMission_1", &MainMenuBehaviour::OnMission_1);
        c.Receiver("OnMission_2", &MainMenuBehaviour::OnMission_2);
        c.Receiver("OnMission_3", &MainMenuBehaviour::OnMission_3);
        c.Receiver("OnMission_4", &MainMenuBehaviour::OnMission_4);
        c.Receiver("OnMission_5", &MainMenuBehaviour::OnMission_5);
        c.Receiver("OnMission_6", &MainMenuBehaviour::OnMission_6);
        c.Receiver("OnMission_7", &MainMenuBehaviour::OnMission_7);
        c.Receiver("OnMission_8", &MainMenuBehaviour::OnMission_8);
        c.Receiver("OnMission_9", &MainMenuBehaviour::OnMission_9);
        c.Receiver("OnMission_10", &MainMenuBehaviour::OnMission_10);
        c.Receiver("RewardCoins", &MainMenuBehaviour::RewardCoins);
        c.Receiver("OnExitGame", &MainMenuBehaviour::OnExitGame);
        c.Receiver("VideoAd", &MainMenuBehaviour::VideoAd);
        c.Receiver("OnMoreButtonPressed", &MainMenuBehaviour::OnMoreButtonPressed);
        c.Receiver("OnRateButtonPressed", &MainMenuBehaviour::OnRateButtonPressed);
    }

    eng::Ref<eng::GameObject> springMissionSelect;
    eng::Ref<eng::GameObject> ModSelectionPanel;
    std::vector<eng::Ref<eng::Button>> mission_But;  ///< index 0 is mission 1
    eng::Ref<eng::GameObject> LoadingMultiPlayer;
    eng::Ref<eng::GameObject> LoadingLevels;
    eng::Ref<eng::GameObject> InternetPanal;
    eng::Ref<eng::Label> RemainingCoins;
    eng::Ref<eng::Label> lockNote;
    eng::Color lockNoteColor{1.0f, 0.55f, 0.3f, 1};
    float lockNoteSeconds = 3;

    /// The first MainMenuBehaviour of the loaded scene, looked up on every call.
    static MainMenuBehaviour* Instance(eng::Engine& engine);

    void OnStart() override;
    void OnUpdate() override;

    void WarZone();
    void MultiPlayer();
    void ModSelection();
    void OnMissionSelectToMain();
    void OnMission(int32_t number);  ///< 1..10
    void OnMission_1() { OnMission(1); }
    void OnMission_2() { OnMission(2); }
    void OnMission_3() { OnMission(3); }
    void OnMission_4() { OnMission(4); }
    void OnMission_5() { OnMission(5); }
    void OnMission_6() { OnMission(6); }
    void OnMission_7() { OnMission(7); }
    void OnMission_8() { OnMission(8); }
    void OnMission_9() { OnMission(9); }
    void OnMission_10() { OnMission(10); }
    void RewardCoins();
    void OnExitGame();
    /// Offers a rewarded video (ad sequence 2); the ad manager pays for a finished one.
    void VideoAd();
    /// A tap on the locked button of mission `number`: the note says which mission unlocks it.
    void OnLockedMission(int32_t number);
    void OnMoreButtonPressed() {}
    void OnRateButtonPressed() {}

private:
    static inline MainMenuBehaviour* instance = nullptr;
    int32_t Coins = 0;
    std::string noteText_;  // what the note says when no lock is explained
    eng::Color noteColor_;
    float noteLeft_ = 0;    // seconds the explanation still shows
};
