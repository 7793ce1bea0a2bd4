/*
 * Starts the timed routines behind each loading screen when it appears. On the screens that load a
 * scene, the bar timer and the load run side by side and write to the same sprite, so once the
 * load begins its own progress shows in the bar. The scene comes from a fixed number or from the
 * first LevelName entry, and a missing entry stops only the load.
 */
#include "frontend/loading_screens.h"

#include "frontend/front_end.h"
#include "frontend/loading_routines.h"
#include "platform/core/engine.h"
#include "state/main_game_info.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;

namespace {

// On the two level screens the bar is full at 4 s and the load begins at 3 + 4 = 7 s.
constexpr float kLevelSeconds = 4;  // progress and wait of LoadLevel, loadGamePlay and LoadingAd

/// The first entry of a LevelName list; an empty list is a level-data mistake, reported once.
bool FirstLevelName(const eng::Behaviour& owner, const std::vector<std::string>& names, std::string& out) {
    if (names.empty() || names[0].empty()) {
        owner.log().Error("{}: LevelName has no scene to load", owner.gameObject().Path());
        return false;
    }
    out = names[0];
    return true;
}

}  // namespace

void loadmenu::OnStart() {
    // Both draws are kept in members so that the getters report the very values the routines were
    // given.
    progressSeconds_ = engine().RandomRange(8.0f, 10.0f);
    waitSeconds_ = engine().RandomRange(6.0f, 8.0f);
    StartRoutine(frontend::ProgressRoutine(*this, loadingBar, Loadingpercent, progressSeconds_));
    StartRoutine(frontend::SceneRoutine(*this, loadingBar, waitSeconds_, {1, {}}));
}

void LoadLevel::OnStart() {
    StartRoutine(frontend::ProgressRoutine(*this, loadingBar, Loadingpercent, kLevelSeconds));
    std::string scene;
    // Index -1 makes SceneRoutine go by name; without a name the bar still fills but no load
    // starts.
    if (FirstLevelName(*this, LevelName, scene))
        StartRoutine(frontend::SceneRoutine(*this, loadingBar, kLevelSeconds, {-1, scene}));
}

void loadGamePlay::OnStart() {
    frontend::WithAds([](AdManager& ads) { ads.HideBanner02(); });
    StartRoutine(frontend::ProgressRoutine(*this, loadingBar, Loadingpercent, kLevelSeconds));
    StartRoutine(LoadWhenInLevelsMode());
}

// Has the same timing as SceneRoutine, but is written out here because the mode check has to sit
// between the wait and the load.
eng::Routine loadGamePlay::LoadWhenInLevelsMode() {
    co_await eng::WaitSeconds(3);
    frontend::WithAds([](AdManager& ads) { ads.ShowAdmobBannerRectangle(); });
    co_await eng::WaitSeconds(kLevelSeconds);
    // The mode is read after the waits, so a value saved while the bar was filling still counts.
    auto* store = SavedStore(engine());
    std::string scene;
    // any other game mode leaves the screen standing with a full bar
    if (!store || store->GetString(SavedKeys::GameMode) != "Levels" || !FirstLevelName(*this, LevelName, scene)) co_return;
    auto load = engine().LoadSceneAsync(scene);
    while (!load->isDone) {
        if (eng::Sprite* b = loadingBar.get()) b->SetFillAmount(load->progress);
        co_await eng::NextFrame();
    }
}

// This work hangs on activation, not on the first start, because HideAfterDelay switches the
// object off and the overlay must run afresh when it is shown again.
void LoadingAd::OnEnable() {
    frontend::WithAds([](AdManager& ads) {
        ads.ShowAdmobBannerRectangle();
        ads.ShowBanner();
    });
    StartRoutine(frontend::ProgressRoutine(*this, loadingBar, Loadingpercent, kLevelSeconds));
    StartRoutine(HideAfterDelay());
}

eng::Routine LoadingAd::HideAfterDelay() {
    co_await eng::WaitSeconds(kLevelSeconds);
    frontend::WithAds([](AdManager& ads) { ads.HideAdmobBannerRectangle(); });
    gameObject().SetActive(false);
}

void LoadingBehaviour::OnStart() {
    // These flags are shared state that outlives a scene, so they are cleared before the load;
    // otherwise scene 3 would begin with the last mission's outcome.
    MainGameInfo::levelCompleted = false;
    MainGameInfo::levelFailed = false;
    MainGameInfo::patriotFlag = false;
    engine().LoadScene(3);
}
