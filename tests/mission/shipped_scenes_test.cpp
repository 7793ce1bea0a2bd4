// The shipped menu and mission scenes with every component class of the program: the menu
// leads into the chosen mission, the mission scene covers all ten missions, every button reaches an
// operation, and mission 1 is won only once its enemies are gone.
#include "scene_fixture.h"

#include "platform/services/game_services.h"
#include "platform/ui/label.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;

namespace {

// Walks the tree depth first with one shared vector, so GetComponents has to add to it rather than
// replace what is there. Going through children() also reaches buttons on inactive panels, which
// Find would not see.
void CollectButtons(eng::GameObject& o, std::vector<eng::Button*>& out) {
    o.GetComponents(out);
    for (auto& c : o.children()) CollectButtons(*c, out);
}

// Walks a fresh install from the consent box to the mission, where each tap needs the panel that
// the tap before it opened.
TEST_F(ShippedScenes, TheMenuIsSceneOneAndLeadsThroughTheLoadingSceneIntoTheChosenMission) {
    ASSERT_EQ(engine.levelData()->SceneIndex("Menu"), 1);
    ASSERT_EQ(engine.levelData()->SceneIndex("Loading"), 3);
    // 4 is neither tapped mission: the locked Mission2 would store 1 and Mission1 stores 0, so
    // both the refused and the accepted tap can be told from the starting value.
    MainGameInfo::currentMission = 4;
    Load("Menu");
    Tap("Canvas/Consent/Box/Accept");
    Run(4.2);  // the loading overlay that follows the consent hides itself after 4 s
    Tap("Canvas/NamePanel/Box/Save");
    Tap("Canvas/MainPanel/PlayButton");
    Tap("Canvas/ModeSelect/WarZone");
    Tap("Canvas/MissionSelect/Grid/Mission2");  // locked on a fresh install: nothing happens
    EXPECT_EQ(MainGameInfo::currentMission, 4);
    Tap("Canvas/MissionSelect/Grid/Mission1");
    EXPECT_EQ(MainGameInfo::currentMission, 0);
    Frame();
    EXPECT_EQ(engine.sceneName(), "Loading");
    Run(9);  // the loading screen starts the load after 7 s
    EXPECT_EQ(engine.sceneName(), "MainMission");
    ASSERT_TRUE(Handler());
    EXPECT_TRUE(engine.Find("Canvas/Briefing"));
}

TEST_F(ShippedScenes, TheLeaderboardHeadsItsBoardByTitleFromTheSceneTheRunStartsIn) {
    auto* services = world.AddGameServices();
    auto& store = engine.Get<eng::PrefsModule>()->store();
    // The test taps neither Accept nor Save, so these answers are stored before any scene loads
    // and the menu opens without asking.
    store.SetInt(SavedKeys::GDPRPenal, 1);
    store.SetInt(SavedKeys::Name, 1);
    store.SetString(SavedKeys::PlayerName, "IRON GENERAL");
    Load("Splash");  // its game-services manager stays for the whole run
    Load("Menu");
    Run(4.2);
    Tap("Canvas/MainPanel/LeaderboardButton");
    ASSERT_TRUE(services->leaderboardShowing());
    const std::string& board = engine.Find("LeaderboardScreen/Backdrop/Card/Body")->GetComponent<eng::Label>()->text;
    EXPECT_NE(board.find("Most coins"), std::string::npos) << board;
    EXPECT_NE(board.find("IRON GENERAL"), std::string::npos) << board;
}

TEST_F(ShippedScenes, TheMissionSceneCoversTenMissionsAndEveryButtonHasAReceiver) {
    Load("MainMission");
    EventHandler* h = Handler();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->missionCount(), 10);
    // The five lists run parallel, with one entry for each mission. A wrong length ends the test,
    // while an empty entry is only reported and the rest are still checked.
    for (auto* list : {&h->mission_Labels, &h->mission_Levels, &h->levelObjects, &h->cutSceneCameras, &h->initPos}) {
        ASSERT_EQ(list->size(), 10u);
        for (auto& entry : *list) EXPECT_TRUE(entry);
    }
    for (auto* widget : {&h->uiPanel, &h->GamePlyPanel, &h->DrivoGamePlyPanel, &h->pausePanel, &h->clearPanel,
                         &h->failPanel, &h->bloodSprite, &h->noiseSprite, &h->noiseBloodSprite, &h->DiscriptionPanel,
                         &h->RateUsPopUp, &h->WarningBox, &h->sightCamPos, &h->playNextLevelButton})
        EXPECT_TRUE(*widget);
    EXPECT_TRUE(h->healthBar && h->enemyProgress && h->gameScore && h->disabledShotSprite && h->WarningText &&
                h->PlayerName);
    EXPECT_TRUE(h->MainPlayer());

    std::vector<eng::Button*> buttons;
    for (auto& root : engine.roots()) CollectButtons(*root, buttons);
    // The lower limit keeps the loop below from passing merely because no buttons were collected.
    EXPECT_GE(buttons.size(), 10u);
    for (eng::Button* b : buttons)
        for (auto& binding : b->onClick)
            EXPECT_TRUE(binding.HasReceiver()) << b->gameObject().Path() << " -> " << binding.operation;
}

TEST_F(ShippedScenes, MarksOverTheWorldShowOnlyWithThePlayHud) {
    Load("MainMission");
    Frame();
    EXPECT_FALSE(ui->gui().overlaysShown()) << "no enemy health bars over the briefing";
    Tap("Canvas/Briefing/StartButton");
    EXPECT_TRUE(ui->gui().overlaysShown());
    // Pausing has to take the marks away again, since the pause panel replaces the play HUD.
    Tap("Canvas/GamePly/PauseButton");
    EXPECT_FALSE(ui->gui().overlaysShown());
}

TEST_F(ShippedScenes, ReturnOrTheGamepadsAPressesStartOnTheBriefing) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "gamepad A" : "Return");
        // Loading the scene afresh brings the briefing back for the second round, which the first
        // round's key press has closed.
        Load("MainMission");
        ASSERT_TRUE(engine.Find("Canvas/Briefing"));
        if (pad) input->ScriptGamepadButton(eng::GamepadButton::A, true);
        else input->ScriptKeyPress(eng::Key::Return);
        Frame();
        Frame();
        // A gamepad button is scripted as a state and stays down until it is let go, while the key
        // press is a single call.
        if (pad) input->ScriptGamepadButton(eng::GamepadButton::A, false);
        EXPECT_FALSE(engine.Find("Canvas/Briefing")) << "the briefing is gone";
        EXPECT_TRUE(ui->gui().overlaysShown()) << "the play HUD is up";
    }
}

TEST_F(ShippedScenes, TheHitFlashTintsTheBattlefieldUnderTheHud) {
    Load("MainMission");
    Tap("Canvas/Briefing/StartButton");
    engine.Find("GameManager")->SendMessage("OnDamage");
    Frame();
    // The list is in drawing order, so a lower index lies underneath. It is read after the Frame,
    // once the flash has been laid out.
    const auto& placed = ui->placed();
    // Gives the index of the first widget whose path starts with the prefix, as rfind from
    // position 0 can match only there. With no match it gives placed.size(), so the flash is first
    // asserted to lie below that.
    auto first = [&](const std::string& prefix) {
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i].widget->gameObject().Path().rfind(prefix, 0) == 0) return i;
        return placed.size();
    };
    const size_t flash = first("Canvas/Flash/"), hud = first("Canvas/HUD/"), buttons = first("Canvas/GamePly/");
    ASSERT_LT(flash, placed.size()) << "the flash shows after a hit";
    EXPECT_LT(flash, hud) << "drawn over the armour bar, the coins and the lock label";
    EXPECT_LT(flash, buttons) << "drawn over FIRE and PAUSE";
}

TEST_F(ShippedScenes, MissionOneIsWonOnlyOnceItsEnemiesAreGone) {
    Load("MainMission");
    Tap("Canvas/Briefing/StartButton");
    // Five seconds with every enemy alive show that time alone does not win the mission.
    Run(5);
    eng::GameObject* enemies = Handler()->mission_Levels[0].get();
    ASSERT_TRUE(enemies);
    EXPECT_GT(enemies->transform().childCount(), 0);
    EXPECT_FALSE(MainGameInfo::levelCompleted);
    EXPECT_FALSE(engine.Find("Canvas/ClearPanel"));

    // The enemies are removed directly instead of being shot, which is why the end panel can count
    // five kills without a single shot.
    for (auto& enemy : enemies->children()) engine.Destroy(enemy.get());
    Run(2.5);
    EXPECT_TRUE(MainGameInfo::levelCompleted);
    EXPECT_TRUE(engine.Find("Canvas/ClearPanel"));
    EXPECT_TRUE(engine.Find("Canvas/ClearPanel/NextMission"));
    // The win itself moves the index from 0 to 1, before NextMission is tapped.
    EXPECT_EQ(MainGameInfo::currentMission, 1);
    Frame();
    // The end panel's figures: five kills, no shots fired, 7.5 s from the start button on.
    EXPECT_EQ(engine.Find("Canvas/ClearPanel/Stats1")->GetComponent<eng::Label>()->text,
              "Kills 5 / 5    Accuracy \u2014");
    // 5 s before the enemies go and 2.5 s after make 7.5 s, shown as 00:07 because the part second
    // is cut off, not rounded up. Enemies removed this way bring no coins.
    EXPECT_EQ(engine.Find("Canvas/ClearPanel/Stats2")->GetComponent<eng::Label>()->text, "Time 00:07    Coins +0");
}

}  // namespace
