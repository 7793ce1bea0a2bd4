// The loading screens' timelines, on a two-scene build list in a temporary folder.
#include <fstream>

#include "frontend/launch_screens.h"
#include "frontend/loading_screens.h"
#include "platform/core/level_data.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "state/saved_keys.h"
#include "tests/frontend/front_end_fixture.h"

using GlobalInfo::MainGameInfo;

namespace {

// Gives the screens real scenes to load, so a test can tell from engine.sceneName() whether and
// when a load took place. The files lie in the fixture's folder and are removed with it.
class LoadingTest : public FrontEndTest {
protected:
    LoadingTest() {
        auto assets = folder / "assets";
        std::filesystem::create_directories(assets / "scenes");
        // The order matters, since scenes can be loaded by number: counted from 0, Menu is 1,
        // Target is 2 and Third is 3, the one LoadingBehaviour opens.
        std::ofstream(assets / "build.json") << R"({"scenes": ["Start", "Menu", "Target", "Third"]})";
        for (const char* scene : {"Start", "Menu", "Target", "Third"})
            std::ofstream(assets / "scenes" / (std::string(scene) + ".json")) << R"({"objects": [{"name": "Marker"}]})";
        std::vector<eng::LoadError> errors;
        engine.UseLevelData(eng::LevelData::Open(assets, errors));
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(errors.empty());
        engine.LoadSceneNow("Start");
    }

    /// A loading screen of type T with its bar and label, inactive until `Show`.
    template <class T>
    T* MakeScreen() {
        eng::GameObject* o = Make("Screen", nullptr, false);
        T* screen = o->AddComponent<T>();
        screen->loadingBar = Make("Bar", o)->template AddComponent<eng::Sprite>();
        screen->Loadingpercent = Make("Percent", o)->template AddComponent<eng::Label>();
        return screen;
    }
    /// Steps until the scene changes or `limit` seconds pass; the game time of the change, or -1.
    double TimeOfSceneChange(double limit) {
        // The result counts from this call and not from the screen's activation, so time spent in
        // an earlier Run() must be added by the caller.
        const double start = engine.time().time;
        std::string scene = engine.sceneName();
        while (engine.time().time - start < limit) {
            Frame();
            if (engine.sceneName() != scene) return engine.time().time - start;
        }
        return -1;
    }
};

TEST_F(LoadingTest, LoadLevelShowsAFullBarFromFourToSevenSecondsThenLoadsItsScene) {
    auto* screen = MakeScreen<LoadLevel>();
    screen->LevelName = {"Target", "Third"};
    screen->gameObject().SetActive(true);
    // 3.9 s is 195 frames of 0.02 s, just short of the full bar at 4 s; the 0.2 s that follow step
    // over that mark.
    Run(3.9);
    EXPECT_NE(screen->Loadingpercent->text, "100%");
    EXPECT_LT(screen->loadingBar->fillAmount(), 1.0f);
    Run(0.2);
    EXPECT_EQ(screen->Loadingpercent->text, "100%");
    Run(2.8);  // 6.9 s
    EXPECT_EQ(screen->Loadingpercent->text, "100%");
    EXPECT_FLOAT_EQ(screen->loadingBar->fillAmount(), 1.0f);
    EXPECT_EQ(engine.sceneName(), "Start");
    // Begins at about 6.9 s, so a limit of 1 s reaches past the load at 7 s. A result of -1 would
    // mean that no load came.
    double change = TimeOfSceneChange(1.0);
    EXPECT_GT(change, 0) << "the load starts at 7 s";
    EXPECT_EQ(engine.sceneName(), "Target") << "only the first name is loaded";
}

TEST_F(LoadingTest, LoadmenuDrawsItsTwoDurationsOnceAndStartsTheLoadThreePlusWaitSecondsIn) {
    // A fixed seed makes the drawn durations the same on each run.
    engine.Seed(7);
    auto* screen = MakeScreen<loadmenu>();
    screen->gameObject().SetActive(true);
    // The durations are read only after this frame, once the screen has drawn them.
    Frame();
    const float p = screen->progressSeconds(), w = screen->waitSeconds();
    EXPECT_GE(p, 8.0f);
    EXPECT_LE(p, 10.0f);
    EXPECT_GE(w, 6.0f);
    EXPECT_LE(w, 8.0f);
    // Stops just before the load. With w = 6 that is 8.9 s, or 8.92 s with the frame already run,
    // against a load at 9 s.
    Run(3 + w - 0.1);
    EXPECT_EQ(engine.sceneName(), "Start");
    EXPECT_EQ(screen->waitSeconds(), w) << "drawn once";
    // The load comes 9 to 11 s in and the bar fills in 8 to 10 s, so either can be first. With w =
    // 6.2 and p = 9.8 the load at 9.2 s cuts the bar short.
    if (3 + w < p) {
        EXPECT_NE(screen->Loadingpercent->text, "100%") << "the load starts before the bar is full";
    }
    double change = TimeOfSceneChange(1.0);
    EXPECT_GT(change, 0);
    EXPECT_EQ(engine.sceneName(), "Menu");
}

TEST_F(LoadingTest, LoadingAdHidesItselfFourSecondsAfterEveryActivation) {
    auto* screen = MakeScreen<LoadingAd>();
    eng::GameObject& o = screen->gameObject();
    o.SetActive(true);
    Run(3.9);
    EXPECT_TRUE(o.activeSelf());
    Run(0.2);
    EXPECT_FALSE(o.activeSelf());  // hiding ends the bar's routine too
    // Time passes while the screen is hidden, so the second activation shows whether its four
    // seconds are counted anew.
    Run(1);
    o.SetActive(true);
    Frame();
    EXPECT_LT(screen->loadingBar->fillAmount(), 0.05f) << "the bar starts afresh";
    // With the single frame above this makes 3.82 s since the second activation, and the next 0.3
    // s pass the 4 s mark.
    Run(3.8);
    EXPECT_TRUE(o.activeSelf());
    Run(0.3);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(engine.sceneName(), "Start") << "an overlay loads nothing";
}

TEST_F(LoadingTest, LoadGamePlayLoadsOnlyInLevelsMode) {
    // The empty mode goes first, while the scene is still Start. After a load of Target, a second
    // load of it would leave the scene name unchanged and go unnoticed by TimeOfSceneChange.
    for (const char* mode : {"", "Levels"}) {
        prefs->SetString(SavedKeys::GameMode, mode);
        auto* screen = MakeScreen<loadGamePlay>();
        screen->LevelName = {"Target"};
        screen->gameObject().SetActive(true);
        double change = TimeOfSceneChange(8.5);
        if (*mode) {
            EXPECT_GT(change, 7.0);
            EXPECT_EQ(engine.sceneName(), "Target");
        } else {
            EXPECT_LT(change, 0) << "no load without the Levels mode";
            EXPECT_FLOAT_EQ(screen->loadingBar->fillAmount(), 1.0f);
            // Nothing was loaded in this pass, so the finished screen is removed by hand before
            // the next one is made.
            engine.Destroy(&screen->gameObject());
        }
    }
}

TEST_F(LoadingTest, LoadingBehaviourClearsTheMissionFlagsAndLoadsSceneThree) {
    // Both flags are static and start out true here, so finding them false shows that the loader
    // cleared them.
    MainGameInfo::levelFailed = true;
    MainGameInfo::levelCompleted = true;
    Make("Loader")->AddComponent<LoadingBehaviour>();
    Frame();
    EXPECT_FALSE(MainGameInfo::levelFailed);
    EXPECT_FALSE(MainGameInfo::levelCompleted);
    // The flags are cleared in the first frame; the new scene is in place after the second.
    Frame();
    EXPECT_EQ(engine.sceneName(), "Third");
}

TEST_F(LoadingTest, SplashBehaviourClampsMaxLevelAndOpensTheMenuAfterTwoSeconds) {
    prefs->SetInt(SavedKeys::MaxLevel, 12);
    Make("Splash")->AddComponent<SplashBehaviour>();
    Frame();
    EXPECT_EQ(MainGameInfo::maxLevelIndex, 10);
    // One frame has already passed, so the change is measured at slightly under 2 s; the tolerance
    // of 0.05 covers that.
    double change = TimeOfSceneChange(3);
    EXPECT_NEAR(change, 2.0, 0.05);
    EXPECT_EQ(engine.sceneName(), "Menu");
}

TEST_F(LoadingTest, SkippingTheVideoOpensTheMenuAtOnce) {
    auto* video = Make("Video")->AddComponent<videoScript>();
    video->Button = Make("Skip", nullptr, false);
    // The skip button is still hidden at 9.9 s and must be up at 10.1 s.
    Run(9.9);
    EXPECT_FALSE(video->Button->activeSelf());
    Run(0.2);
    ASSERT_TRUE(video->Button->activeSelf());
    video->SkipVideo();
    // SkipVideo only asks for the scene; the check comes after the next tick.
    Frame();
    EXPECT_EQ(engine.sceneName(), "Menu");
}

}  // namespace
