// The home screen and the mission select: unlocks, first-run defaults, panels, sound, rewards,
// the scenery table, the colour picker.
#include <array>
#include <vector>

#include "frontend/color_loader.h"
#include "frontend/color_picker.h"
#include "frontend/main_menu_behaviour.h"
#include "frontend/main_utility.h"
#include "frontend/portrait_camera.h"
#include "frontend/saved_key_switch.h"
#include "frontend/scenery_components.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "platform/services/service_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "state/saved_keys.h"
#include "tests/frontend/front_end_fixture.h"

using GlobalInfo::MainGameInfo;

namespace {

// Each test wires its own objects by hand, filling the component fields that the mission select
// and the home screen read, then drives the components through their public methods or by stepping
// frames. Results are read back from the saved prefs, the global mission state and the active
// flags of the panels.
class MenuTest : public FrontEndTest {
protected:
    /// A mission select with ten buttons and a coins label, first activated.
    MainMenuBehaviour* MakeMissionSelect() {
        // The fields are filled in before the closing Frame(), so the menu's first tick already
        // finds its ten buttons, label and panels. The panels passed `false` start hidden, so a
        // test can see them being opened.
        auto* menu = Make("Menu")->AddComponent<MainMenuBehaviour>();
        for (int i = 0; i < 10; ++i) menu->mission_But.push_back(Make("Mission")->AddComponent<eng::Button>());
        menu->RemainingCoins = Make("Coins")->AddComponent<eng::Label>();
        menu->springMissionSelect = Make("Select");
        menu->ModSelectionPanel = Make("Mode");
        menu->LoadingLevels = Make("Loading", nullptr, false);
        menu->InternetPanal = Make("NoNetwork", nullptr, false);
        menu->LoadingMultiPlayer = Make("Multiplayer", nullptr, false);
        Frame();
        return menu;
    }
    // The object is created inactive so that every panel is wired before the component comes up.
    // With `active` false the caller gets it still asleep, can wire more fields, and must activate
    // it itself.
    MainUtility* MakeHome(bool active = true) {
        eng::GameObject* o = Make("Home", nullptr, false);
        auto* home = o->AddComponent<MainUtility>();
        home->springMainMenu = Make("MainPanel");
        home->soundOnButton = Make("SoundOn");
        home->soundOffButton = Make("SoundOff");
        home->springWelcomeGift = Make("Gift");
        home->SettingPanel = Make("Settings");
        if (active) o->SetActive(true);
        return home;
    }
};

// Counts the enabled buttons without saying which ones they are, so the unlock test also checks
// the first button on its own.
int Unlocked(const MainMenuBehaviour& menu) {
    int n = 0;
    for (auto& b : menu.mission_But) n += b->interactable ? 1 : 0;
    return n;
}

TEST_F(MenuTest, MissionsUnlockUpToTheSavedMaxLevelClampedToTheTenMissions) {
    struct Case {
        bool saved;
        int32_t maxLevel;
        int32_t index;
        int unlocked;
    };
    // The saved value is clamped to 0..10 and one more mission than the index is open, up to all
    // ten: 4 opens 5, -3 becomes 0 and opens 1, 25 becomes 10 and opens 10. A missing key counts
    // as 0.
    for (Case c : {Case{false, 0, 0, 1}, Case{true, 10, 10, 10}, Case{true, 25, 10, 10}, Case{true, -3, 0, 1},
                   Case{true, 4, 4, 5}}) {
        // Without this the key saved by the round before would still be there, and a case that
        // saves nothing could not test the missing key.
        prefs->DeleteAll();
        if (c.saved) prefs->SetInt(SavedKeys::MaxLevel, c.maxLevel);
        MainMenuBehaviour* menu = MakeMissionSelect();
        EXPECT_EQ(MainGameInfo::maxLevelIndex, c.index) << "MaxLevel " << c.maxLevel;
        EXPECT_EQ(Unlocked(*menu), c.unlocked) << "MaxLevel " << c.maxLevel;
        EXPECT_TRUE(menu->mission_But[0]->interactable);
        // The old menu is destroyed and a frame is run before the next round builds another, so
        // each round looks at a single menu.
        engine.Destroy(&menu->gameObject());
        Frame();
    }
}

TEST_F(MenuTest, MissionButtonSelectsItsMissionAndCoinsShowTheNextFrame) {
    MainMenuBehaviour* menu = MakeMissionSelect();
    EXPECT_EQ(menu->RemainingCoins->text, "0");
    // The handler's number counts from one and currentMission from zero, so mission 3 is stored as
    // 2.
    menu->OnMission_3();
    EXPECT_EQ(MainGameInfo::currentMission, 2);
    EXPECT_TRUE(menu->LoadingLevels->activeSelf());
    EXPECT_FALSE(menu->springMissionSelect->activeSelf());
    // The reward alone is not expected to change the label; the text is read after a frame, when
    // it has gone from 0 to 1000.
    menu->RewardCoins();
    Frame();
    EXPECT_EQ(menu->RemainingCoins->text, "1000");
}

TEST_F(MenuTest, MultiplayerOpensOnlyWithANetwork) {
    auto* settings = world.AddServiceSettings();
    MainMenuBehaviour* menu = MakeMissionSelect();
    // Reachability is changed after the menu is up, so the menu has to ask for it at the moment of
    // the press. The second press must also close the no-network panel that the first one opened.
    settings->reachability = eng::NetworkReachability::NotReachable;
    menu->MultiPlayer();
    EXPECT_TRUE(menu->InternetPanal->activeSelf());
    EXPECT_FALSE(menu->LoadingMultiPlayer->activeSelf());
    EXPECT_TRUE(engine.log().CapturedContains("Internet Not Available"));
    settings->reachability = eng::NetworkReachability::ReachableViaLocalAreaNetwork;
    menu->MultiPlayer();
    EXPECT_FALSE(menu->InternetPanal->activeSelf());
    EXPECT_TRUE(menu->LoadingMultiPlayer->activeSelf());
}

TEST_F(MenuTest, FirstRunDefaultsAreWrittenOnceAndAgainWhenFirstRunIsNotThree) {
    MakeHome();
    // Equal counts mean that a first run leaves exactly as many keys as the defaults table has
    // entries, with no stray key beside them.
    EXPECT_EQ(prefs->Keys().size(), FirstRunDefaults().size());
    EXPECT_EQ(prefs->GetInt("3Spoiler0"), 3);
    EXPECT_EQ(prefs->GetInt(SavedKeys::CarColor1), 3);
    // 9 differs from the default of 5, so a second writing of the defaults would show here.
    prefs->SetInt(SavedKeys::Car0, 9);
    MakeHome();
    EXPECT_EQ(prefs->GetInt(SavedKeys::Car0), 9) << "the second creation touches nothing";
    // A FirstRun of 2 stands for any value but 3: the defaults are written again, which puts Car0
    // back to 5 and FirstRun to 3.
    prefs->SetInt(SavedKeys::FirstRun, 2);
    MakeHome();
    EXPECT_EQ(prefs->GetInt(SavedKeys::Car0), 5);
    EXPECT_EQ(prefs->GetInt(SavedKeys::FirstRun), 3);
}

TEST_F(MenuTest, NextToPlayOneOpensTheHomeScreenWithTheMainPanelHidden) {
    // Each triple is whether the key is saved, its value, and whether the main panel is shown.
    // Only a saved 1 hides the panel; a missing key, 0 and 2 all leave it open.
    for (auto [saved, value, shown] : {std::array<int, 3>{0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {1, 2, 1}}) {
        prefs->DeleteAll();
        if (saved) prefs->SetInt(SavedKeys::NextToPlay, value);
        MainUtility* home = MakeHome();
        EXPECT_EQ(home->springMainMenu->activeSelf(), shown == 1) << "NextToPlay " << value;
        EXPECT_FALSE(home->springWelcomeGift->activeSelf());
        EXPECT_FALSE(home->SettingPanel->activeSelf());
    }
}

TEST_F(MenuTest, PlayerNameIsShownOnlyWhenSavedAndNotEmpty) {
    // The empty name has to come first: both rounds share one engine log, and the first round
    // expects no line about Ace in it.
    for (const char* saved : {"", "Ace"}) {
        prefs->SetString(SavedKeys::PlayerName, saved);
        MainUtility* home = MakeHome(false);
        home->PlayerName = Make("Name")->AddComponent<eng::Label>();
        home->PlayerName->text = "COMMANDER";
        // The label is wired before this activation, and no frame follows, so the name must be
        // filled in while the object comes up.
        home->gameObject().SetActive(true);
        EXPECT_EQ(home->PlayerName->text, *saved ? saved : "COMMANDER");
        EXPECT_EQ(engine.log().CapturedContains("Loading Player Name : Ace"), *saved != '\0');
    }
}

TEST_F(MenuTest, SoundButtonsSaveTheSettingAndShowTheOtherButton) {
    MainUtility* home = MakeHome();
    Frame();
    EXPECT_TRUE(home->soundOnButton->activeSelf());
    EXPECT_FALSE(home->soundOffButton->activeSelf());
    // SoundOn() stores 1, which is the muted state, and SoundOff() stores 0. Each button therefore
    // stands for the state being left, and pressing it brings up the other one.
    home->SoundOn();
    EXPECT_EQ(prefs->GetInt(SavedKeys::Sound), 1);
    EXPECT_TRUE(home->soundOffButton->activeSelf());
    MainUtility* again = MakeHome();
    Frame();
    EXPECT_TRUE(again->soundOffButton->activeSelf()) << "the next home screen starts muted";
    again->SoundOff();
    EXPECT_EQ(prefs->GetInt(SavedKeys::Sound), 0);
}

TEST_F(MenuTest, WelcomeGiftPaysOnceItIsTakenAndTheRewardsAddThousand) {
    MainUtility* home = MakeHome();
    home->WelcomeOkay();
    EXPECT_EQ(prefs->GetInt(SavedKeys::Welcomegift), 1);
    EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), 1000);
    EXPECT_TRUE(home->springMainMenu->activeSelf());
    home->RewardUser();
    EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), 2000);
}

TEST_F(MenuTest, TheGiftButtonGoesOnceTheGiftIsTakenAndTheMoreGamesRewardHidesItself) {
    MainUtility* home = MakeHome();
    eng::GameObject* giftButton = Make("GiftButton");
    // The switch and the home screen know nothing of each other; the saved key is their only link.
    // WelcomeOkay() writes the key, and the switch hides its target in the following frame.
    auto* gift = Make("GiftSwitch")->AddComponent<SavedKeySwitch>();
    gift->key = "Welcomegift";
    gift->target = giftButton;
    eng::GameObject* rateButton = Make("RateButton");
    auto* rate = Make("RateSwitch")->AddComponent<SavedKeySwitch>();
    rate->key = "MoreGamesReward";
    rate->target = rateButton;
    Frame();
    EXPECT_TRUE(giftButton->activeSelf());
    home->WelcomeOkay();
    Frame();
    EXPECT_FALSE(giftButton->activeSelf());
    EXPECT_TRUE(rateButton->activeSelf());
    rate->Store();
    Frame();
    EXPECT_EQ(prefs->GetInt(SavedKeys::MoreGamesReward), 1);
    EXPECT_FALSE(rateButton->activeSelf());
}

TEST_F(MenuTest, DebugKeysActOnlyWhenEnabled) {
    auto* input = world.AddInput();
    MakeHome();
    Frame();
    // The flag is static and outlives this test, so its old value is kept and put back at the end.
    // A failed EXPECT does not leave the function, so the restore is still reached.
    const bool wasEnabled = MainUtility::debugKeysEnabled;
    for (bool enabled : {false, true}) {
        MainUtility::debugKeysEnabled = enabled;
        // Gives both rounds the same starting coins, and makes sure there is a saved key for H to
        // wipe.
        prefs->SetInt(SavedKeys::Coins, 5);
        for (int i = 0; i < 3; ++i) {
            input->ScriptKeyPress(eng::Key::E);
            // A scripted press is down in one frame and up in the next. Two frames let it finish,
            // so the next E counts as a new press.
            Frame();
            Frame();
        }
        EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), enabled ? 5 + 42000 : 5);
        input->ScriptKeyPress(eng::Key::H);
        Frame();
        Frame();
        // With the keys enabled H empties the prefs altogether; with them disabled the coins saved
        // above must still be there.
        EXPECT_EQ(prefs->Keys().empty(), enabled);
    }
    MainUtility::debugKeysEnabled = wasEnabled;
}

TEST_F(MenuTest, ToggleObjectFlipsTheOwnActiveFlag) {
    MainUtility* home = MakeHome();
    eng::GameObject* o = Make("Thing");
    home->ToggleObject(o);
    EXPECT_FALSE(o->activeSelf());
    home->ToggleObject(o);
    EXPECT_TRUE(o->activeSelf());
}

TEST(EnvironmentSelection, EveryMissionShowsItsScenery) {
    // Indexed by the zero-based mission, so index 6 shows entry 1. Ten missions share five
    // entries, and an index outside 0..9 gives -1.
    const std::array<int, 10> expected = {1, 0, 2, 3, 4, 0, 1, 2, 3, 4};
    for (int32_t m = 0; m < 10; ++m) EXPECT_EQ(EnvironmentSelection::EntryFor(m), expected[static_cast<size_t>(m)]);
    EXPECT_EQ(EnvironmentSelection::EntryFor(10), -1);
    EXPECT_EQ(EnvironmentSelection::EntryFor(-1), -1);
}

TEST_F(MenuTest, EnvironmentSelectionShowsExactlyTheChosenEntry) {
    // Mission 6 maps to entry 1, so only that environment stays active. Mission 10 has no entry,
    // and then all five keep the active state they were created with.
    for (int32_t mission : {6, 10}) {
        MainGameInfo::currentMission = mission;
        eng::GameObject* o = Make("Scenery", nullptr, false);
        auto* selection = o->AddComponent<EnvironmentSelection>();
        for (int i = 0; i < 5; ++i) selection->Environments.push_back(Make("Environment"));
        o->SetActive(true);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(selection->Environments[i]->activeSelf(), mission == 10 || i == 1) << mission << " " << i;
    }
}

TEST_F(MenuTest, SetColorSavesUnderTheVehicleBeingCustomisedAndPaintsThePlayer) {
    // CarID picks the key the colour is saved under: 1 gives CarColor1, and CarColor0 must stay
    // unset.
    prefs->SetInt(SavedKeys::CarID, 1);
    eng::GameObject* tank = Make("Tank", nullptr, false);
    tank->SetTag("Player");
    auto* plate = Make("Plate", tank)->AddComponent<eng::MeshRenderer>();
    // The texture name is the only thing that sets the plate apart from the wheel, and so what
    // marks it as paintwork.
    plate->textureName = "camo";
    auto* wheel = Make("Wheel", tank)->AddComponent<eng::MeshRenderer>();
    tank->AddComponent<ColorLoader>();
    tank->SetActive(true);
    auto* picker = Make("Picker")->AddComponent<ColorPicker>();
    const eng::Color blue{0, 0, 1, 1};
    // Three colours make 0 to 2 the valid indexes, so the later call with 3 is just one past the
    // end.
    picker->Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, blue};
    picker->SetColor(2);
    EXPECT_EQ(prefs->GetInt("CarColor1"), 2);
    EXPECT_FALSE(prefs->HasKey("CarColor0"));
    EXPECT_EQ(plate->material().color, blue);
    EXPECT_NE(wheel->material().color, blue) << "only the paintwork changes";
    picker->SetColor(3);  // no such colour: neither saved nor painted
    EXPECT_EQ(prefs->GetInt("CarColor1"), 2);
}

TEST_F(MenuTest, ColorLoaderPaintsTheSavedColourWhenTheTankComesUp) {
    prefs->SetInt("CarColor0", 4);
    eng::GameObject* tank = Make("Tank", nullptr, false);
    auto* plate = Make("Plate", tank)->AddComponent<eng::MeshRenderer>();
    plate->textureName = "camo";
    auto* loader = tank->AddComponent<ColorLoader>();
    // No CarID is saved, so vehicle 0 and its CarColor0 apply. The paint is checked without
    // running a frame, so it must go on during activation.
    tank->SetActive(true);
    EXPECT_EQ(plate->material().color, loader->Colors[4]);
}

}  // namespace

namespace {

TEST_F(FrontEndTest, APortraitCameraTakesItsPoseOnAnUprightScreenAndGivesItBackInLandscape) {
    eng::RenderModule* screen = world.AddScreen(412, 915);
    eng::GameObject* o = Make("MenuCamera", nullptr, false);
    // This is the landscape pose that has to come back later; it differs from the portrait one in
    // position, rotation and field of view.
    o->transform().SetLocalPose({-3.2f, 3.4f, -12.5f}, eng::Euler({11, 16, 0}));
    auto* camera = o->AddComponent<eng::Camera>();
    camera->fieldOfView = 40;
    auto* framing = o->AddComponent<PortraitCamera>();
    framing->position = {0, 4.2f, -13.5f};
    framing->rotation = {21.7f, 0, 0};
    framing->fieldOfView = 62;
    o->SetActive(true);
    Frame();
    EXPECT_EQ(o->transform().localPosition(), framing->position);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 62);

    screen->SetResolution(1280, 720, false);  // the phone turned on its side
    Frame();
    EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{-3.2f, 3.4f, -12.5f}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    // The angle is read back from a rotation, so it is compared with a small tolerance instead of
    // exactly.
    EXPECT_NEAR(o->transform().localEulerAngles().y, 16, 1e-3);
}

}  // namespace
