// EventHandler: runs the mission scene "MainMission" from the "GameManager" object.
//
// On creation it switches on the selected mission's cut-scene camera rig and level objects and
// puts the player's tank at the mission's start pose; on first activation it shows the briefing
// and wakes the mission's enemies; `strtbtn` (the briefing's start button) starts play. Every
// frame it refreshes the HUD (coins, health bar, enemy bar, shot overlay), toggles pause with
// Escape, and watches for victory (the mission's enemy container has no children left:
// `LevelClear` 2 s of game time later) and defeat (hit points below 0: `GameOver`). The player
// tank's `OnDamage` message flashes the screen. The end panels' buttons lead to the next scene.
//
// Every per-mission list is indexed with `currentMission`. A list without an entry for it is
// logged once and that step is skipped; a `currentMission` past the last mission of the scene
// (Missions::Count after the last one was cleared) plays the last mission again, and the clear panel of the
// last mission hides its play-next-level button.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

namespace eng {
class PreferencesStore;
}

class EventHandler : public eng::Behaviour {
public:
    ENG_COMPONENT(EventHandler)
    static void Describe(eng::ClassBuilder<EventHandler>& c);

    // [SECTION] Editor-set fields
    eng::Ref<eng::GameObject> sightCamPos;         ///< gun-sight camera mount used by OnEqualState
    eng::Ref<eng::ProgressBar> healthBar;          ///< the player's hit points
    eng::Ref<eng::Label> healthText;               ///< the same as a number (optional)
    eng::Ref<eng::ProgressBar> enemyProgress;      ///< fraction of the mission's enemies left
    eng::Ref<eng::Label> enemyText;                ///< the same as "ENEMIES 3/5" (optional)
    eng::Ref<eng::Label> gameScore;                ///< coin balance
    eng::Ref<eng::Sprite> disabledShotSprite;      ///< drains while the first shot is not ready
    eng::Ref<eng::GameObject> uiPanel, GamePlyPanel, DrivoGamePlyPanel;  ///< in-play HUD panels
    eng::Ref<eng::GameObject> pausePanel, clearPanel, failPanel;
    std::vector<eng::Ref<eng::GameObject>> mission_Labels;  ///< title of each mission, faded in at start
    float shot_Time_Peroid = 2;                    ///< seconds after scene start until the shot is ready
    eng::Ref<eng::GameObject> bloodSprite, noiseSprite, noiseBloodSprite;  ///< damage flash layers
    eng::Ref<eng::GameObject> DiscriptionPanel;    ///< briefing with the start button
    eng::Ref<eng::GameObject> RateUsPopUp;
    std::string AndroidRateLink;                   ///< store page; empty: the ad manager's RateLink
    std::vector<eng::Ref<eng::GameObject>> mission_Levels;   ///< enemy container of each mission
    std::vector<eng::Ref<eng::GameObject>> levelObjects;     ///< other objects of each mission
    std::vector<eng::Ref<eng::GameObject>> cutSceneCameras;  ///< opening camera rig of each mission
    eng::Ref<eng::Label> WarningText;
    eng::Ref<eng::GameObject> WarningBox;
    eng::Ref<eng::Label> PlayerName;
    std::vector<eng::Ref<eng::GameObject>> initPos;  ///< start pose of the player tank in each mission
    eng::Ref<eng::GameObject> playNextLevelButton;   ///< hidden on the clear panel of the last mission

    // [SECTION] Moments
    void OnCreate() override;  ///< scene set-up for the selected mission
    void OnStart() override;   ///< briefing
    void OnUpdate() override;  ///< HUD and the end-of-mission watch

    // [SECTION] Operations (buttons and messages)
    void strtbtn();
    void CamTrue();
    void OnDamage();
    void resetplayer();
    void ResetText();
    void ResetDone();
    void showPopUp();
    void showPopUpfalse();
    void OnCameraChange() {}
    void OnSpecialCam() {}
    void OnShot() {}
    void OnPatriotSelect() {}
    void OnPauseButtonPressed();
    void OnResumeButtonPressed();
    void GameOver();
    void LevelClear();
    void OnLevelFails();
    void OnReplayButtonPressed();
    void OnMainmenuButtonPressed();
    void OnNextPressed();
    void OnPlayNextLevelPressed();
    void OnBackToClearPanelPressed();
    void OnRateButtonPressed();
    void OnEqualState();

    // [SECTION] State, for the HUD and tests
    bool levelUpFlag() const { return levelUpFlag_; }
    bool damagedAction() const { return damagedAction_; }
    int32_t originEnemyCount() const { return originEnemyCount_; }
    float shot_Time_Counter() const { return shot_Time_Counter_; }
    eng::GameObject* MainPlayer() const { return MainPlayer_.get(); }

    /// The number of missions the scene holds (entries of `mission_Levels`).
    int32_t missionCount() const { return static_cast<int32_t>(mission_Levels.size()); }

private:
    enum MissionList { kLabels, kLevels, kObjects, kCutScenes, kInitPos, kMissionListCount };

    eng::Routine GameStart();
    eng::Routine DamageAction();

    /// Entry `index` of a per-mission list, or null (logged once per list) when there is none.
    eng::GameObject* MissionEntry(MissionList list, int32_t index);
    eng::GameObject* MissionEntry(MissionList list);  ///< at `currentMission`
    eng::PreferencesStore* store() const;
    int32_t SavedInt(std::string_view key) const;
    void RaiseSavedMaxLevel();
    void ApplySoundSetting();
    void SetMasterVolume(float volume);
    void SetTimeScale(float scale);
    void ShowPlayPanels(bool show);
    void ShowFrozenScreenAds(int32_t sequence);
    void DetachMainCamera();
    void DeactivatePlayer();
    void RefreshCoins();
    void RefreshHealthBar();
    void RefreshEnemyBar();
    void RefreshShotOverlay();

    bool levelUpFlag_ = false;
    eng::Ref<eng::GameObject> MainPlayer_;
    float shot_Time_Counter_ = 0;
    bool damagedAction_ = false;
    int32_t originEnemyCount_ = 0;
    std::array<bool, kMissionListCount> reported_{};  // lists whose missing entry was logged
    int32_t shownCoins_ = 0;
    bool coinsShown_ = false;
    int32_t shownHealth_ = -1;
    int32_t shownEnemiesLeft_ = -1, shownEnemiesOf_ = -1;
};
