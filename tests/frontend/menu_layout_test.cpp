// The home screen, mode select and mission select on the four screens of the HUD layout test.
#include "tests/mission/scene_fixture.h"
#include "tests/support/layout_check.h"

#include "frontend/game_settings.h"
#include "platform/services/ad_platform.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "state/difficulty.h"
#include "state/saved_keys.h"

namespace {

using layout_check::Screen;

// Walks the shipped menu and loading scenes by tapping objects at their scene paths, and hands the
// live UI to the layout checker after the steps that change the picture. The store is filled
// before the menu loads, because start-up code reads it then. Screens that cover others on purpose
// are measured with whatever lies behind them switched off. Each test runs once per entry of
// layout_check::kScreens.
class MenuLayout : public ShippedScenes, public ::testing::WithParamInterface<Screen> {
protected:
    // The base needs the screen while it builds the world, so the parameter is read here and not
    // in SetUp; gtest sets it before the fixture is constructed.
    MenuLayout() : ShippedScenes(layout_check::ScreenOf(GetParam())) {}

    void SetUp() override {
        ui->SetSafeArea(GetParam().safe);
        ads = engine.AddSubsystem(std::make_unique<eng::AdPlatform>(engine));  // the banners the screens show
        world.AddGameServices();
        world.AddShareSheet();
        auto& store = engine.Get<eng::PrefsModule>()->store();
        // Without these two flags the consent and name panels would open and cover the home screen
        // to be measured.
        store.SetInt(SavedKeys::GDPRPenal, 1);  // consent given and a call sign chosen on an earlier run
        store.SetInt(SavedKeys::Name, 1);
        store.SetString(SavedKeys::PlayerName, "IRON GENERAL");
        store.SetInt(SavedKeys::Welcomegift, 0);  // the gift is still waiting
        store.SetInt(SavedKeys::Coins, 1234567);  // a long balance
        Load("Menu");
        Run(4.2);  // the loading overlay of the start hides itself after 4 s
    }
    // Runs a frame first so that the layout catches up with the last tap or text change; the trace
    // puts the state's name into a failure message.
    void ExpectLaidOutWell(const char* state) {
        SCOPED_TRACE(state);
        Frame();
        // The qualifier is needed: the bare name would find this method and hide the checker's
        // function.
        layout_check::ExpectLaidOutWell(*ui, GetParam().safe);
    }

    // Owned by the engine; kept here to ask about the banners and the overlay.
    eng::AdPlatform* ads = nullptr;
};

TEST_P(MenuLayout, HomeModeAndMissionSelectFit) {
    ASSERT_TRUE(engine.Find("Canvas/MainPanel/GiftButton"));
    ExpectLaidOutWell("home");
    Tap("Canvas/MainPanel/PlayButton");
    ASSERT_TRUE(engine.Find("Canvas/ModeSelect"));
    ExpectLaidOutWell("mode select");
    Tap("Canvas/ModeSelect/WarZone");
    ASSERT_TRUE(engine.Find("Canvas/MissionSelect"));
    ExpectLaidOutWell("mission select");

    auto* hint = engine.Find("Canvas/MissionSelect/Hint")->GetComponent<eng::Label>();
    // A copy, because the label's text changes with the tap and is compared with this one at the
    // end.
    const std::string idle = hint->text;
    Tap("Canvas/MissionSelect/Grid/Mission3");
    EXPECT_TRUE(engine.Find("Canvas/MissionSelect")) << "a locked mission does not start";
    // With nothing cleared yet, the hint names mission 1, which can be played now, and not mission
    // 2 just before the locked one.
    EXPECT_EQ(hint->text, "Mission 3 is locked: clear mission 1 first");
    ExpectLaidOutWell("mission select, a locked mission tapped");
    Tap("Canvas/MissionSelect/Grid/Mission10");
    ExpectLaidOutWell("mission select, the last locked mission tapped");
    Run(3.5);
    EXPECT_EQ(hint->text, idle) << "the explanation goes after a while";
}

TEST_P(MenuLayout, SettingsFitAndATapSavesTheDifficultyAimAssistAndAimSpeed) {
    Tap("Canvas/TopBar/SettingsButton");
    ASSERT_TRUE(engine.Find("Canvas/Settings"));
    // The pop-up covers the home screen behind its backdrop on purpose: check it on its own.
    for (const char* behind : {"Canvas/MainPanel", "Canvas/TopBar"})
        if (eng::GameObject* o = engine.Find(behind)) o->SetActive(false);
    ExpectLaidOutWell("settings");
    auto& store = engine.Get<eng::PrefsModule>()->store();
    auto* hard = engine.Find("Canvas/Settings/Hard")->GetComponent<eng::Button>();
    auto* normal = engine.Find("Canvas/Settings/Normal")->GetComponent<eng::Button>();
    // Comparing the red channel is enough as long as lit and unlit text differ in it.
    EXPECT_NE(hard->textColor.r, normal->textColor.r) << "normal is lit before any choice";
    Tap("Canvas/Settings/Hard");
    Tap("Canvas/Settings/AssistHigh");
    auto* aimNormal = engine.Find("Canvas/Settings/AimNormal")->GetComponent<eng::Button>();
    Frame();
    EXPECT_TRUE(aimNormal->selected) << "the default speed is lit before any choice";
    Tap("Canvas/Settings/AimFast");
    Frame();
    EXPECT_EQ(store.GetInt(SavedKeys::AimSensitivity), GameSettings::kAimFast);
    EXPECT_TRUE(engine.Find("Canvas/Settings/AimFast")->GetComponent<eng::Button>()->selected);
    EXPECT_FALSE(aimNormal->selected);
    // Read back through the helper and not the raw key, so saving and loading are covered
    // together.
    EXPECT_EQ(SavedDifficulty(store), DifficultyLevel::Hard);
    EXPECT_EQ(EffectiveAimAssist(store, false), AimAssistLevel::High);
    // Taken from the component itself, so a new highlight colour in the scene does not break the
    // test.
    EXPECT_EQ(hard->color.r, engine.Find("Canvas/Settings")->GetComponent<GameSettings>()->litColor.r);
    EXPECT_TRUE(hard->selected);
    EXPECT_FALSE(normal->selected) << "only the choice in force is drawn selected";
    ExpectLaidOutWell("settings, hard chosen");
}

TEST_P(MenuLayout, TheLeaderboardTheShareSheetAndTheRewardedVideoFit) {
    // Each covers the home screen and its banners behind a backdrop on purpose: check it on its own.
    eng::GameObject* home = engine.Find("Canvas");
    // Measures one screen by itself, closes it with its own button and brings the home screen and
    // banners back, because the next tap needs a button on the home screen. A failed ASSERT in
    // here leaves only the lambda, and the test goes on to the next screen.
    auto alone = [&](const char* screen, const std::string& close) {
        ASSERT_TRUE(engine.Find(screen));
        eng::GameObject* banners = engine.Find("AdBanners");
        // The screens measured here have roots outside Canvas, so switching Canvas off leaves them
        // showing. The banners may be absent, hence the null check.
        for (eng::GameObject* behind : {home, banners})
            if (behind) behind->SetActive(false);
        ExpectLaidOutWell(screen);
        Tap(close.c_str());
        EXPECT_FALSE(engine.Find(close)) << "closed";
        for (eng::GameObject* behind : {home, banners})
            if (behind) behind->SetActive(true);
    };
    Tap("Canvas/MainPanel/LeaderboardButton");
    alone("LeaderboardScreen", "LeaderboardScreen/Backdrop/Card/Close");
    Tap("Canvas/MainPanel/SmallButtons/ShareButton");
    Run(0.2);  // the screenshot is taken at the end of the frame
    alone("ShareSheet", "ShareSheet/Backdrop/Card/Close");
    Tap("Canvas/MainPanel/FreeCoinsButton");
    Run(0.5);
    ASSERT_TRUE(ads->overlayShowing());
    alone("AdNetworkOverlay/FullScreen", "AdNetworkOverlay/FullScreen/Close");
}

TEST_P(MenuLayout, TheMissionLoadingScreenKeepsItsTextClearOfTheAds) {
    Load("Loading");
    Run(3.3);  // the rectangle comes 3 s in, over the top-left corner
    // Guards the check that follows: without both ads on screen the text would have nothing to
    // stay clear of.
    EXPECT_EQ(ads->visibleBanners(), 2);
    ExpectLaidOutWell("mission loading, beside the rectangle and the bottom banner");
}

// The screen's name becomes the end of the test's name, so a failure says which screen it was.
// Names must be unique and hold only letters, digits and underscores, or gtest rejects them.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, ::testing::ValuesIn(layout_check::kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) { return std::string(screen.param.name); });

}  // namespace
