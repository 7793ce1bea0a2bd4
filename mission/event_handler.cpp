/*
 * Runs a mission from the briefing to its end. OnCreate settles the mission index and places the
 * tank, OnStart shows the briefing, strtbtn starts play, and OnUpdate then watches the enemy
 * container and the tank's health and schedules LevelClear or calls GameOver. Most state is shared
 * through MainGameInfo: currentMission picks the entry in five parallel lists (see MissionEntry),
 * and pauseFlag stops the tick. Pausing and the endings set pauseFlag together with a time scale
 * of 0, so whatever resumes play has to undo both. LevelClear moves currentMission on, so from
 * then on MissionEntry looks up the next mission.
 */
#include "mission/event_handler.h"

#include <algorithm>
#include <cstdio>
#include <charconv>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/services/link_opener.h"
#include "platform/ui/tween_alpha.h"
#include "services/ad_manager.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;

namespace {

// In the order of the `lists` array in MissionEntry, which indexes both with the same MissionList
// value; change them together or the error names the wrong list.
constexpr const char* kMissionListNames[] = {"mission_Labels", "mission_Levels", "levelObjects", "cutSceneCameras",
                                             "initPos"};
constexpr float kLevelClearDelay = 2;        // seconds of game time after the last enemy is gone
constexpr float kFlashAlpha = 0.7f;
// Shorter than kFlashSeconds: 1.8 of 2 seconds, which leaves 0.2 seconds after the fade before
// DamageAction switches the layers off.
constexpr float kFlashFadeSeconds = 1.8f;
constexpr float kFlashSeconds = 2;
constexpr float kMissionLabelFadeSeconds = 5;
constexpr float kShotOverlayDrainPerSecond = 0.25f;
constexpr float kWarningSeconds = 10;
constexpr float kResetLift = 5;              // units the tank is lifted when righted
constexpr int32_t kHighestContainerIndex = 14;  // the enemy bar clamps its mission index to 0..14

/// Hit points that fill the health bar (HitPoints::HealthBarFull); 0 for an unknown tank.
float HealthBarDivisor(int32_t selectedTank) {
    // The index comes from the saved preferences, so it is checked before use. The 0 makes
    // RefreshHealthBar leave the bar alone instead of dividing by it.
    if (selectedTank < 0 || selectedTank >= static_cast<int32_t>(HitPoints::HealthBarFull.size())) return 0;
    return HitPoints::HealthBarFull[static_cast<size_t>(selectedTank)];
}

/// The first object with the tag whose own flag and whose ancestors' flags are all on. Unlike
/// Engine::FindWithTag it also sees the objects of a scene that is still being set up, which
/// are not active yet while the components before them are created.
eng::GameObject* FindTagged(const std::vector<std::unique_ptr<eng::GameObject>>& objects, std::string_view tag) {
    // Depth first, an object before its children. An object that is off or about to be destroyed
    // is skipped with everything below it, so a tagged child of a disabled parent is not found.
    for (auto& o : objects) {
        if (!o->activeSelf() || o->destroyRequested()) continue;
        if (o->CompareTag(tag)) return o.get();
        if (eng::GameObject* found = FindTagged(o->children(), tag)) return found;
    }
    return nullptr;
}

// An empty reference is passed over, so callers can switch optional panels without testing them
// first.
void SetActive(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

// The names LevelClear and ResetDone also appear as strings in the Invoke calls further down, so
// keep both places in step.
void EventHandler::Describe(eng::ClassBuilder<EventHandler>& c) {
    c.Field("sightCamPos", &EventHandler::sightCamPos);
    c.Field("healthBar", &EventHandler::healthBar);
    c.Field("healthText", &EventHandler::healthText);
    c.Field("enemyProgress", &EventHandler::enemyProgress);
    c.Field("enemyText", &EventHandler::enemyText);
    c.Field("gameScore", &EventHandler::gameScore);
    c.Field("disabledShotSprite", &EventHandler::disabledShotSprite);
    c.Field("uiPanel", &EventHandler::uiPanel);
    c.Field("GamePlyPanel", &EventHandler::GamePlyPanel);
    c.Field("DrivoGamePlyPanel", &EventHandler::DrivoGamePlyPanel);
    c.Field("pausePanel", &EventHandler::pausePanel);
    c.Field("clearPanel", &EventHandler::clearPanel);
    c.Field("failPanel", &EventHandler::failPanel);
    c.Field("mission_Labels", &EventHandler::mission_Labels);
    c.Field("shot_Time_Peroid", &EventHandler::shot_Time_Peroid);
    c.Field("bloodSprite", &EventHandler::bloodSprite);
    c.Field("noiseSprite", &EventHandler::noiseSprite);
    c.Field("noiseBloodSprite", &EventHandler::noiseBloodSprite);
    c.Field("DiscriptionPanel", &EventHandler::DiscriptionPanel);
    c.Field("RateUsPopUp", &EventHandler::RateUsPopUp);
    c.Field("AndroidRateLink", &EventHandler::AndroidRateLink);
    c.Field("mission_Levels", &EventHandler::mission_Levels);
    c.Field("levelObjects", &EventHandler::levelObjects);
    c.Field("cutSceneCameras", &EventHandler::cutSceneCameras);
    c.Field("WarningText", &EventHandler::WarningText);
    c.Field("WarningBox", &EventHandler::WarningBox);
    c.Field("PlayerName", &EventHandler::PlayerName);
    c.Field("initPos", &EventHandler::initPos);
    c.Field("playNextLevelButton", &EventHandler::playNextLevelButton);

    c.Receiver("strtbtn", &EventHandler::strtbtn);
    c.Receiver("CamTrue", &EventHandler::CamTrue);
    c.Receiver("OnDamage", &EventHandler::OnDamage);
    c.Receiver("resetplayer", &EventHandler::resetplayer);
    c.Receiver("ResetText", &EventHandler::ResetText);
    c.Receiver("ResetDone", &EventHandler::ResetDone);
    c.Receiver("showPopUp", &EventHandler::showPopUp);
    c.Receiver("showPopUpfalse", &EventHandler::showPopUpfalse);
    c.Receiver("OnCameraChange", &EventHandler::OnCameraChange);
    c.Receiver("OnSpecialCam", &EventHandler::OnSpecialCam);
    c.Receiver("OnShot", &EventHandler::OnShot);
    c.Receiver("OnPatriotSelect", &EventHandler::OnPatriotSelect);
    c.Receiver("OnPauseButtonPressed", &EventHandler::OnPauseButtonPressed);
    c.Receiver("OnResumeButtonPressed", &EventHandler::OnResumeButtonPressed);
    c.Receiver("GameOver", &EventHandler::GameOver);
    c.Receiver("LevelClear", &EventHandler::LevelClear);
    c.Receiver("OnLevelFails", &EventHandler::OnLevelFails);
    c.Receiver("OnReplayButtonPressed", &EventHandler::OnReplayButtonPressed);
    c.Receiver("OnMainmenuButtonPressed", &EventHandler::OnMainmenuButtonPressed);
    c.Receiver("OnNextPressed", &EventHandler::OnNextPressed);
    c.Receiver("OnPlayNextLevelPressed", &EventHandler::OnPlayNextLevelPressed);
    c.Receiver("OnBackToClearPanelPressed", &EventHandler::OnBackToClearPanelPressed);
    c.Receiver("OnRateButtonPressed", &EventHandler::OnRateButtonPressed);
    c.Receiver("OnEqualState", &EventHandler::OnEqualState);
}

// [SECTION] Set-up and briefing

void EventHandler::OnCreate() {
    // Pause and the endings set the engine's time scale to 0, and OnNextPressed leaves the scene
    // without setting it back, so a mission begins by restoring it.
    SetTimeScale(1);

    // Without a preferences store the name is empty, and the label keeps the text it has.
    std::string name = store() ? store()->GetString(SavedKeys::PlayerName) : std::string();
    if (!name.empty()) {
        log().Info("Loading Player Name : {}", name);
        if (PlayerName) PlayerName->SetText(name);
    }

    // Must come before the first MissionEntry call, which reads currentMission. With 15 missions
    // an index of 15 becomes 14, logged as mission 15 because the messages count from 1. The empty
    // list is handled first: its last index would be -1, and std::clamp requires the upper bound
    // not to lie below the lower one.
    if (missionCount() == 0) {
        log().Error("EventHandler on {}: mission_Levels is empty, so no mission can be played", gameObject().Path());
    } else if (MainGameInfo::currentMission < 0 || MainGameInfo::currentMission >= missionCount()) {
        int32_t last = missionCount() - 1;
        log().Warn("EventHandler: this scene has missions 1 to {}; currentMission {} plays mission {} instead",
                   missionCount(), MainGameInfo::currentMission, std::clamp(MainGameInfo::currentMission, 0, last) + 1);
        MainGameInfo::currentMission = std::clamp(MainGameInfo::currentMission, 0, last);
    }

    if (eng::GameObject* rig = MissionEntry(kCutScenes)) rig->SetActive(true);
    if (eng::GameObject* objects = MissionEntry(kObjects)) objects->SetActive(true);

    MainPlayer_ = FindTagged(engine().roots(), Tags::Player);
    if (!MainPlayer_) log().Error("EventHandler: the scene has no active object tagged \"{}\"", Tags::Player);
    // Without an entry in initPos the tank stays where the scene has placed it.
    eng::GameObject* start = MissionEntry(kInitPos);
    if (MainPlayer_ && start) MainPlayer_->transform().SetPose(start->transform().position(), start->transform().rotation());

    MainGameInfo::health = HitPoints::PlayerTankAtMissionStart;

    if (AdManager* ads = AdManager::Instance()) {
        ads->HideBanner02();
        ads->HideAdmobBannerRectangle();
        ads->HideBanner();
    }
}

// Only the play panels are hidden here. Time keeps running at the scale set in OnCreate, so the
// cut scene can play while the briefing is up.
void EventHandler::OnStart() {
    SetActive(GamePlyPanel, false);
    SetActive(uiPanel, false);
    SetActive(DiscriptionPanel, true);

    MainGameInfo::levelCompleted = false;
    MainGameInfo::levelFailed = false;
    levelUpFlag_ = false;

    ApplySoundSetting();
    MainGameInfo::pauseFlag = false;
    // A starting aim point, centred and 128 pixels from the top; a Crosshair whose `fromTop` is
    // not negative overwrites it in its own update.
    MainGameInfo::crossHair_Pos = {static_cast<float>(eng::ScreenWidth(engine())) * 0.5f, 128.0f};
    MainGameInfo::autoAim = false;
    MainGameInfo::specialCam = false;

    if (eng::GameObject* enemies = MissionEntry(kLevels)) enemies->SetActive(true);
    engine().time().targetFrameRate = 60;
}

void EventHandler::strtbtn() {
    SetActive(DiscriptionPanel, false);
    StartRoutine(GameStart());
}

// Nothing is awaited in here, so the whole start happens in one step.
eng::Routine EventHandler::GameStart() {
    // A cut scene that ran to its end before START has removed itself: nothing to switch off.
    const auto mission = static_cast<size_t>(MainGameInfo::currentMission);
    // Indexed directly rather than through MissionEntry, which would log a missing camera as an
    // error. A negative index turns into a huge size_t and fails the size test.
    if (mission < cutSceneCameras.size() && cutSceneCameras[mission]) cutSceneCameras[mission]->SetActive(false);
    SetActive(GamePlyPanel, true);
    SetActive(DrivoGamePlyPanel, true);
    SetActive(uiPanel, true);

    if (eng::GameObject* label = MissionEntry(kLabels)) {
        label->SetActive(true);
        eng::TweenAlpha::Begin(*label, kMissionLabelFadeSeconds, 1, 0);
    }

    eng::GameObject* enemies = MissionEntry(kLevels);
    // The enemies are the direct children of the container. They are counted at START, so any that
    // went during the briefing are not part of the total on the enemy bar.
    originEnemyCount_ = enemies ? enemies->transform().childCount() : 0;
    MainGameInfo::enemyProgress = static_cast<float>(originEnemyCount_);
    co_return;
}

// [SECTION] Frame tick

void EventHandler::OnUpdate() {
    // Ahead of the pause test below, so the balance stays current on the pause and end panels.
    RefreshCoins();

    auto* input = engine().Get<eng::Input>();
    // Read before the pause test, or Escape could not resume. The two result flags are needed
    // because LevelClear and GameOver raise pauseFlag as well, and Escape would otherwise resume a
    // finished mission.
    if (input && input->GetKeyDown(eng::Key::Escape) && !MainGameInfo::levelCompleted && !MainGameInfo::levelFailed) {
        if (MainGameInfo::pauseFlag)
            OnResumeButtonPressed();
        else
            OnPauseButtonPressed();
    }
    if (MainGameInfo::pauseFlag) return;

    eng::GameObject* enemies = MissionEntry(kLevels);
    // A mission is won when its container has no children left; a missing container does not count
    // as won. The clear is only scheduled, while GameOver acts at once, so a tank lost within the
    // two seconds after the last enemy still fails the mission.
    if (enemies && enemies->transform().childCount() == 0) {
        CamTrue();
        log().Info("LevelClear");
    }
    if (MainGameInfo::health < 0) GameOver();

    // These also run in the frame that called GameOver, so the bars show the final values before
    // the tick stops.
    RefreshHealthBar();
    RefreshEnemyBar();
    RefreshShotOverlay();

    // The reload clock counts game time and stands still during a pause, since the tick has
    // returned by then. The overlay was refreshed just above, so it shows the raised flag one
    // frame later.
    shot_Time_Counter_ += time().deltaTime;
    if (shot_Time_Counter_ > shot_Time_Peroid) MainGameInfo::readyToShotFlag = true;
}

void EventHandler::CamTrue() { Invoke("LevelClear", kLevelClearDelay); }

void EventHandler::RefreshCoins() {
    if (!gameScore) return;
    int32_t coins = SavedInt(SavedKeys::Coins);
    // `coinsShown_` forces the first write, even if the balance happens to equal the initial value
    // of `shownCoins_`.
    if (coinsShown_ && coins == shownCoins_) return;  // the text only changes with the balance
    // An int32_t takes at most 11 characters with its sign, so to_chars always has room.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, coins).ptr;
    gameScore->text.assign(digits, end);
    shownCoins_ = coins;
    coinsShown_ = true;
}

void EventHandler::RefreshHealthBar() {
    // The bar shows a share of the selected tank's full health: with an entry of 500, 125 points
    // left give 0.25.
    float divisor = HealthBarDivisor(SavedInt(SavedKeys::SelectedTank));
    if (healthBar && divisor > 0) healthBar->SetValue(MainGameInfo::health / divisor);
    if (!healthText) return;
    // The number beside the bar: whole points left, rounded up so a live tank never reads 0 too early.
    int32_t points = std::max(0, static_cast<int32_t>(std::ceil(MainGameInfo::health)));
    if (points == shownHealth_) return;
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, points).ptr;
    healthText->text.assign(digits, end);
    shownHealth_ = points;
}

void EventHandler::RefreshEnemyBar() {
    if (!enemyProgress && !enemyText) return;
    eng::GameObject* enemies =
        MissionEntry(kLevels, std::clamp(MainGameInfo::currentMission, 0, kHighestContainerIndex));
    if (!enemies) return;
    const int32_t left = enemies->transform().childCount();
    // With 8 enemies at the start and 3 left the bar stands at 0.375 and the text reads "ENEMIES
    // 3/8". Before the start both numbers are equal, so the bar is full; with no enemies at all
    // the 1 below avoids dividing by zero.
    const int32_t of = originEnemyCount_ > 0 ? originEnemyCount_ : left;  // not counted before the start
    if (enemyProgress) enemyProgress->SetValue(of > 0 ? static_cast<float>(left) / static_cast<float>(of) : 1);
    if (!enemyText || (left == shownEnemiesLeft_ && of == shownEnemiesOf_)) return;
    char line[40];
    const int length = std::snprintf(line, sizeof line, "ENEMIES %d/%d", static_cast<int>(left), static_cast<int>(of));
    // snprintf returns the length it wanted to write, or a negative number on failure; the clamp
    // to 0..39 keeps the copy inside `line` in either case.
    enemyText->text.assign(line, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1)));
    shownEnemiesLeft_ = left;
    shownEnemiesOf_ = of;
}

void EventHandler::RefreshShotOverlay() {
    if (!disabledShotSprite) return;
    // The drain runs at a fixed rate, from full to empty in 4 seconds, whatever shot_Time_Peroid
    // is. If the reload ends sooner, the overlay clears at once.
    if (MainGameInfo::readyToShotFlag)
        disabledShotSprite->SetFillAmount(0);
    else
        disabledShotSprite->SetFillAmount(disabledShotSprite->fillAmount() -
                                          kShotOverlayDrainPerSecond * time().deltaTime);
}

// [SECTION] Damage flash, righting the tank, warning box

void EventHandler::OnDamage() {
    // A hit during a flash starts no second one: two routines would share the same layers, and the
    // first to finish would switch them off under the other. Health is not touched here.
    if (damagedAction_) return;
    damagedAction_ = true;
    StartRoutine(DamageAction());
}

eng::Routine EventHandler::DamageAction() {
    // Holds pointers to the member references, not to the objects, so each layer is looked up
    // again after the wait and one that has gone by then is skipped.
    const eng::Ref<eng::GameObject>* layers[] = {&bloodSprite, &noiseSprite, &noiseBloodSprite};
    for (auto* layer : layers) {
        if (eng::GameObject* o = layer->get()) {
            o->SetActive(true);
            eng::TweenAlpha::Begin(*o, kFlashFadeSeconds, kFlashAlpha, 0);
        }
    }
    co_await eng::WaitSeconds(kFlashSeconds);
    for (auto* layer : layers) {
        if (eng::GameObject* o = layer->get()) {
            engine().Destroy(o->GetComponent<eng::TweenAlpha>());
            o->SetActive(false);
        }
    }
    // The flag stays up until the end of the frame, so no new flash can begin on these layers in
    // the frame that gave up their tweens.
    co_await eng::EndOfFrame();
    damagedAction_ = false;
}

void EventHandler::resetplayer() {
    // Looks the tank up afresh, then lifts it and sets it upright: from (10, 2, -4) it goes to
    // (10, 7, -4). The identity rotation replaces all of the old one, so the heading is reset too,
    // not just the tilt.
    MainPlayer_ = FindTagged(engine().roots(), Tags::Player);
    if (!MainPlayer_) return;
    eng::Transform& t = MainPlayer_->transform();
    t.SetPose(t.position() + eng::Vec3(0, kResetLift, 0), eng::QuatIdentity());
}

void EventHandler::ResetText() { Invoke("ResetDone", kWarningSeconds); }

void EventHandler::ResetDone() {
    if (WarningText) WarningText->SetText("");
    SetActive(WarningBox, false);
}

void EventHandler::showPopUp() { SetActive(RateUsPopUp, true); }
void EventHandler::showPopUpfalse() { SetActive(RateUsPopUp, false); }

// [SECTION] Pause and resume

// Pause and the failure endings ask for the same ads: a full-screen sequence, then the
// rectangle and the main banner instead of the second one.
void EventHandler::ShowFrozenScreenAds(int32_t sequence) {
    // The ad manager is optional; without one, pausing and failing work the same with no ads.
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowSequence(sequence);
        ads->ShowAdmobBannerRectangle();
        ads->HideBanner02();
        ads->ShowBanner();
    }
}

void EventHandler::OnPauseButtonPressed() {
    // Both switches are needed: pauseFlag stops code that tests it, such as OnUpdate and the
    // aiming mark, while the time scale stops what counts game time, such as a LevelClear already
    // scheduled.
    MainGameInfo::pauseFlag = true;
    SetMasterVolume(0);
    SetTimeScale(0);
    ShowPlayPanels(false);
    SetActive(pausePanel, true);
    ShowFrozenScreenAds(0);
}

void EventHandler::OnResumeButtonPressed() {
    MainGameInfo::pauseFlag = false;
    SetTimeScale(1);
    // Goes back to the saved setting rather than to full volume, so a player who muted the game
    // stays muted.
    ApplySoundSetting();
    ShowPlayPanels(true);
    SetActive(pausePanel, false);
    SetActive(MainPlayer_, true);
    if (AdManager* ads = AdManager::Instance()) {
        // play goes on without banners, as at the mission's start: one would cover the HUD
        ads->HideAdmobBannerRectangle();
        ads->HideBanner02();
        ads->HideBanner();
    }
}

// [SECTION] Endings

void EventHandler::GameOver() {
    // Makes LevelClear refuse a clear that is already scheduled, and stops Escape from resuming.
    MainGameInfo::levelFailed = true;
    DetachMainCamera();
    MainGameInfo::pauseFlag = true;
    SetTimeScale(0);
    ShowPlayPanels(false);
    DeactivatePlayer();
    SetActive(failPanel, true);
    ShowFrozenScreenAds(1);
}

void EventHandler::LevelClear() {
    // Several clears may be scheduled (one per frame while the container is empty): the first one
    // ends the mission. None after a failure, and none in the frame a pause began (time scale 0,
    // but the call was already due). Play frozen at time scale 1, the end of a timed mission,
    // still takes its clear.
    if (levelUpFlag_ || MainGameInfo::levelFailed || (MainGameInfo::pauseFlag && time().timeScale == 0)) return;

    MainGameInfo::levelCompleted = true;
    DetachMainCamera();
    levelUpFlag_ = true;
    MainGameInfo::pauseFlag = true;
    ShowPlayPanels(false);
    DeactivatePlayer();
    SetActive(clearPanel, true);

    // Moves on before saving, so clearing index 3 hands 4 to RaiseSavedMaxLevel. The index can go
    // one past LastIndex but no further. Anything that needs the cleared mission's own entries has
    // to come before this line.
    if (MainGameInfo::currentMission <= Missions::LastIndex) ++MainGameInfo::currentMission;
    RaiseSavedMaxLevel();
    if (MainGameInfo::currentMission >= missionCount()) SetActive(playNextLevelButton, false);  // no mission after this one

    // RateUs is tested first, so once it is not 0 no random number is drawn here. Without a store
    // it reads as 0 and the question can still come up.
    if (SavedInt(SavedKeys::RateUs) == 0 && engine().RandomRange(0, 3) == 1) showPopUp();

    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowSequence(1);
        ads->ShowAdmobBannerRectangle();
        ads->ShowBanner();
        ads->HideBanner02();
    }
    SetTimeScale(0);
}

void EventHandler::OnLevelFails() {
    MainGameInfo::pauseFlag = true;
    SetActive(uiPanel, false);
    SetActive(GamePlyPanel, false);
    SetActive(pausePanel, true);
    DeactivatePlayer();
    SetActive(failPanel, true);
    ShowFrozenScreenAds(1);
    SetTimeScale(0);
}

// [SECTION] End panel buttons

void EventHandler::OnReplayButtonPressed() {
    // Saved before the index is stepped back: after a win at index 3 the 4 is stored, and then 3
    // is played again.
    RaiseSavedMaxLevel();
    if (levelUpFlag_) --MainGameInfo::currentMission;  // LevelClear already moved on to the next mission
    SetTimeScale(1);
    engine().LoadScene("MainMission");
}

void EventHandler::OnMainmenuButtonPressed() {
    RaiseSavedMaxLevel();
    SetTimeScale(1);
    // NextToPlay records which way the player left: 0 for the menu here, 1 from OnNextPressed.
    if (store()) store()->SetInt(SavedKeys::NextToPlay, 0);
    engine().LoadScene(1);
}

void EventHandler::OnNextPressed() {
    if (store()) store()->SetInt(SavedKeys::NextToPlay, 1);
    engine().LoadScene("Garage");  // the time scale stays 0; the garage's own components set it back
}

void EventHandler::OnPlayNextLevelPressed() {
    MainGameInfo::levelFailed = false;
    MainGameInfo::levelCompleted = false;
    // After the last of 15 missions the index is 15 and goes back to 14. The test for a count
    // above 0 keeps an empty list from giving -1.
    if (missionCount() > 0 && MainGameInfo::currentMission >= missionCount()) {
        log().Warn("EventHandler: mission {} was the last one; playing it again", missionCount());
        MainGameInfo::currentMission = missionCount() - 1;
    }
    SetTimeScale(1);
    engine().LoadScene("MainMission");
}

void EventHandler::OnBackToClearPanelPressed() { SetActive(clearPanel, true); }

void EventHandler::OnRateButtonPressed() {
    std::string link = AndroidRateLink;
    // The link set in the scene wins; the ad manager's is used only when that one is empty.
    if (link.empty())
        if (AdManager* ads = AdManager::Instance()) link = ads->RateLink;
    if (link.empty()) {
        log().Warn("EventHandler: no store page to open (AndroidRateLink is empty)");
        return;
    }
    eng::OpenLink(engine(), link);
}

void EventHandler::OnEqualState() {
    eng::Camera* cam = eng::Camera::main(engine());
    if (!cam) {
        log().Warn("EventHandler: OnEqualState found no main camera");
        return;
    }
    // The chase camera lives in the tank folder; it is found by its class name.
    for (auto& component : cam->gameObject().components())
        if (component->Class().name == "SmoothFollow") component->SetEnabled(false);
    if (!sightCamPos) {
        log().Warn("EventHandler: OnEqualState has no sightCamPos to put the camera at");
        return;
    }
    // SmoothFollow has been disabled by now, so it no longer moves the camera away from the sight.
    // Only the local position is set here, which puts the camera exactly on sightCamPos.
    cam->transform().SetParent(&sightCamPos->transform());
    cam->transform().SetLocalPosition({0, 0, 0});
}

// [SECTION] Helpers

eng::GameObject* EventHandler::MissionEntry(MissionList list, int32_t index) {
    const std::vector<eng::Ref<eng::GameObject>>* lists[] = {&mission_Labels, &mission_Levels, &levelObjects,
                                                             &cutSceneCameras, &initPos};
    const auto& entries = *lists[list];
    if (index >= 0 && index < static_cast<int32_t>(entries.size()) && entries[static_cast<size_t>(index)])
        return entries[static_cast<size_t>(index)].get();
    // Reported once per list, because OnUpdate asks every unpaused frame and would flood the log.
    // A later miss in the same list stays silent, even for another index.
    if (!reported_[list]) {
        reported_[list] = true;
        log().Error("EventHandler on {}: {} has no object for mission index {} (it has {} entries)", gameObject().Path(),
                    kMissionListNames[list], index, entries.size());
    }
    return nullptr;
}

eng::GameObject* EventHandler::MissionEntry(MissionList list) { return MissionEntry(list, MainGameInfo::currentMission); }

// Null when the engine has no preferences module, so callers test the result before using it.
eng::PreferencesStore* EventHandler::store() const {
    auto* prefs = engine().Get<eng::PrefsModule>();
    return prefs ? &prefs->store() : nullptr;
}

// Without a store every value reads as 0: no coins, tank 0, RateUs not set.
int32_t EventHandler::SavedInt(std::string_view key) const { return store() ? store()->GetInt(key) : 0; }

void EventHandler::RaiseSavedMaxLevel() {
    if (store()) RaiseMaxLevel(*store(), MainGameInfo::currentMission);
}

void EventHandler::ApplySoundSetting() {
    eng::PreferencesStore* s = store();
    // Without a store the sound counts as on.
    SetMasterVolume(s && IsMuted(*s) ? 0.0f : 1.0f);
}

void EventHandler::SetMasterVolume(float volume) {
    if (auto* audio = engine().Get<eng::Audio>()) audio->SetMasterVolume(volume);
}

void EventHandler::SetTimeScale(float scale) { engine().time().timeScale = scale; }

void EventHandler::ShowPlayPanels(bool show) {
    SetActive(uiPanel, show);
    SetActive(GamePlyPanel, show);
    SetActive(DrivoGamePlyPanel, show);
}

void EventHandler::DetachMainCamera() {
    // Called before DeactivatePlayer in the endings: a camera parented under the tank would be
    // switched off along with it.
    if (eng::Camera* cam = eng::Camera::main(engine())) cam->transform().SetParent(nullptr, true);
}

// The reference is kept, so OnResumeButtonPressed can switch the tank on again; FindTagged would
// not find it while it is off.
void EventHandler::DeactivatePlayer() { SetActive(MainPlayer_, false); }
