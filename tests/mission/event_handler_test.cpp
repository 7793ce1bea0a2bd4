// The mission controller on a small mission scene: briefing, play, pause, the two endings, the
// end panels' buttons and the HUD it keeps.
#include "tests/mission/controller_fixture.h"

#include "platform/render/camera.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tween_alpha.h"
#include "services/ad_manager.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;
using mission_test::ControllerFixture;

namespace {

// The helpers split an ending into its stages, so a test can step in between them: the enemies
// die, the empty container is noticed, and two seconds of game time later the clear runs.
class EventHandlerTest : public ControllerFixture {
protected:
    /// Runs frames until the clear or the fail panel shows (at most `limit` seconds); the game
    /// time that took.
    double GameTimeUntilAnEnd(double limit = 10) {
        // The limit counts real frames, 40 for 10 s, but the result is game time, so paused frames
        // use up the limit without adding to the result. Running into the limit is no failure
        // here; the caller has to check which panel shows. The result is 0 if one shows already.
        double start = engine.time().time;
        for (int i = 0; i < static_cast<int>(limit / 0.25) && !Shown("Canvas/ClearPanel") && !Shown("Canvas/FailPanel");
             ++i)
            Frame();
        return engine.time().time - start;
    }
    /// Kills the mission's enemies and runs up to the first frame that finds the container empty.
    void EmptyTheContainer() {
        // On return the clear is pending but not yet shown. Tests measure their two seconds from
        // this point.
        KillEnemies();
        Frame();  // the enemies go at the end of this frame
        Frame();  // the victory watch sees the empty container
    }
    void Clear(int mission) {
        // Afterwards the time scale is 0 and currentMission is already one further: Clear(4)
        // leaves 5.
        Begin(mission);
        EmptyTheContainer();
        GameTimeUntilAnEnd();
        ASSERT_TRUE(Shown("Canvas/ClearPanel"));
    }
    /// The player tank's hit report, sent the way the tank sends it.
    void GameManagerHit() { engine.Find("GameManager")->SendMessage("OnDamage"); }
    float HealthBar() { return Obj("Canvas/HUD/HealthBar")->GetComponent<eng::ProgressBar>()->value(); }
};

TEST_F(EventHandlerTest, SetUpPlacesTheTankAndWakesOnlyTheSelectedMission) {
    // Saved before the load, because the controller reads the name while it sets up.
    prefs->SetString(SavedKeys::PlayerName, "Anna");
    Load(3);
    EXPECT_TRUE(engine.log().CapturedContains("Loading Player Name : Anna"));
    EXPECT_EQ(Obj("Canvas/PlayerName")->GetComponent<eng::Label>()->text, "Anna");
    // Mission index 3 starts at (3 * 10, 1, 0), turned by 30 degrees. The angle gets a tolerance
    // because it is converted back from a rotation.
    EXPECT_EQ(Obj("MainPlayer")->transform().position(), eng::Vec3(30, 1, 0));
    EXPECT_NEAR(Obj("MainPlayer")->transform().eulerAngles().y, 30, 1e-3);
    EXPECT_FLOAT_EQ(MainGameInfo::health, 120);
    // During the briefing the whole mission is awake, cut scene included. Pressing start takes
    // away only the briefing and the cut scene.
    EXPECT_TRUE(Shown("Missions/M3/CutScene"));
    EXPECT_TRUE(Shown("Missions/M3/Objects"));
    EXPECT_TRUE(Shown("Missions/M3/Enemies"));
    EXPECT_FALSE(Shown("Missions/M2/Enemies"));
    EXPECT_TRUE(Shown("Canvas/Briefing"));
    EXPECT_FALSE(Shown("Canvas/HUD"));
    EXPECT_FALSE(Shown("Canvas/GamePly"));
    EXPECT_EQ(MainGameInfo::crossHair_Pos, eng::Vec2(400, 128));
    EXPECT_EQ(engine.time().targetFrameRate, 60);

    Tap("Canvas/Briefing/StartButton");
    EXPECT_FALSE(Shown("Canvas/Briefing"));
    EXPECT_FALSE(Shown("Missions/M3/CutScene"));
    EXPECT_TRUE(Shown("Canvas/HUD"));
    EXPECT_TRUE(Shown("Canvas/Labels/Label3"));
    EXPECT_EQ(Handler()->originEnemyCount(), 2);
    EXPECT_FLOAT_EQ(MainGameInfo::enemyProgress, 2);
}

TEST_F(EventHandlerTest, StartAfterTheCutSceneRemovedItselfIsNoError) {
    Load(3);
    // An entry that existed and is gone by the time of the start must stay silent. The message
    // checked below is for lists that are too short from the beginning, as in ShortListsTest.
    engine.Destroy(Obj("Missions/M3/CutScene"));  // as its animation does at its end
    Frame();
    Tap("Canvas/Briefing/StartButton");
    EXPECT_TRUE(Shown("Canvas/HUD"));
    EXPECT_FALSE(engine.log().CapturedContains("has no object for mission index"));
}

TEST_F(EventHandlerTest, EscapeOnTheBriefingPausesAndResumingShowsTheHudOverTheBriefing) {
    Load(0);
    PressEscape();
    EXPECT_TRUE(MainGameInfo::pauseFlag);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    // The pause panel asks for ad sequence 0, whereas both endings ask for 1. That tells the two
    // requests apart.
    EXPECT_EQ(AdManager::Instance()->lastSequence(), 0);
    EXPECT_TRUE(AdManager::Instance()->rectangleShown());

    Frame();  // the key is up again: nothing changes
    EXPECT_TRUE(MainGameInfo::pauseFlag);

    PressEscape();
    EXPECT_FALSE(MainGameInfo::pauseFlag);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    // The start button was never pressed, so the briefing is still open when the resume brings up
    // the play panels.
    for (const char* panel : {"Canvas/HUD", "Canvas/GamePly", "Canvas/DrivoGamePly", "Canvas/Briefing"})
        EXPECT_TRUE(Shown(panel)) << panel;
    EXPECT_FALSE(AdManager::Instance()->banner02Shown()) << "no banner over the HUD in play";
    EXPECT_FALSE(AdManager::Instance()->rectangleShown());
}

TEST_F(EventHandlerTest, EscapeDoesNothingOnceTheMissionHasEnded) {
    Clear(0);
    // pauseFlag is also set after an ending, so it cannot tell a pause from a finished mission. If
    // Escape resumed here, time would run again behind the clear panel.
    PressEscape();
    EXPECT_TRUE(Shown("Canvas/ClearPanel"));
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
}

TEST_F(EventHandlerTest, TheClearComesTwoSecondsOfGameTimeAfterTheLastEnemyIsGone) {
    Begin(0);
    EmptyTheContainer();
    EXPECT_FALSE(Shown("Canvas/ClearPanel"));
    // Two seconds are eight frames of 0.25 s. That sum is exact in binary, which allows the
    // comparison without a tolerance.
    EXPECT_DOUBLE_EQ(GameTimeUntilAnEnd(), 2);
    EXPECT_TRUE(engine.log().CapturedContains("LevelClear"));
    EXPECT_TRUE(MainGameInfo::levelCompleted);
    EXPECT_TRUE(MainGameInfo::pauseFlag);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(Handler()->levelUpFlag());
    // A clear moves on at once, before any button is pressed: index 0 becomes 1, and the same
    // number is saved as MaxLevel.
    EXPECT_EQ(MainGameInfo::currentMission, 1);
    EXPECT_EQ(prefs->GetInt(SavedKeys::MaxLevel), 1);
    EXPECT_EQ(AdManager::Instance()->lastSequence(), 1);
    EXPECT_FALSE(Shown("Canvas/HUD"));
    EXPECT_TRUE(Shown("Canvas/ClearPanel/NextLevelButton"));
}

TEST_F(EventHandlerTest, PausingDuringTheTwoSecondsDelaysTheClearByThePause) {
    Begin(0);
    EmptyTheContainer();
    // Both clocks are noted because only game time stops in a pause. Of the two frames with a key
    // press, one counts as play and one as pause: game time is 1 + 0.25 + 0.75 = 2 s, and real
    // time adds 5 + 0.25 s.
    double gameStart = engine.time().time, realStart = engine.time().unscaledTime;
    Run(1);
    PressEscape();
    Run(5);
    EXPECT_FALSE(Shown("Canvas/ClearPanel")) << "no clear while paused";
    PressEscape();
    GameTimeUntilAnEnd();
    EXPECT_TRUE(Shown("Canvas/ClearPanel"));
    EXPECT_DOUBLE_EQ(engine.time().time - gameStart, 2);
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime - realStart, 2 + 5 + 0.25) << "the pause, from press to press";
}

TEST_F(EventHandlerTest, AClearDueInTheFrameOfThePauseWaitsForTheResume) {
    Begin(0);
    EmptyTheContainer();
    // Seven frames have passed, so the eighth, the one with the key press, reaches the two
    // seconds. The pause has to win in that frame, and the clear must not be lost but come after
    // the resume.
    Run(1.75);  // the first scheduled clear falls due in the next frame
    PressEscape();
    EXPECT_FALSE(Shown("Canvas/ClearPanel"));
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    PressEscape();
    GameTimeUntilAnEnd();
    EXPECT_TRUE(Shown("Canvas/ClearPanel"));
}

TEST_F(EventHandlerTest, AClearDueWhilePlayIsFrozenAtTimeScaleOneStillRuns) {
    Begin(0);
    EmptyTheContainer();
    Run(1);
    // the state a timed mission ends in: frozen for the gameplay components, time running on
    MainGameInfo::levelCompleted = true;
    // pauseFlag is set just as in a real pause. Only the time scale of 1 differs, so a due clear
    // must not be held back by the flag alone. Nor may levelCompleted, already true here, make the
    // clear count as done. 1 s plus 1.5 s takes the test past the two seconds.
    MainGameInfo::pauseFlag = true;
    engine.time().timeScale = 1;
    Run(1.5);
    EXPECT_TRUE(Shown("Canvas/ClearPanel"));
    EXPECT_TRUE(Handler()->levelUpFlag());
    EXPECT_EQ(MainGameInfo::currentMission, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
}

TEST_F(EventHandlerTest, KillAndDeathWithinTheSameTwoSecondsEndInFailure) {
    struct Case {
        const char* name;
        double secondsBeforeDeath;  // after the container is found empty
    };
    // Begin reloads the scene, so the second case starts from a fresh mission. In that case the
    // death is seen in the frame at 1.75 + 0.25 = 2 s, exactly when the clear is due, and failure
    // has to come first.
    for (Case c : {Case{"death a second later", 1}, Case{"death in the frame the clear falls due", 1.75}}) {
        SCOPED_TRACE(c.name);
        Begin(0);
        EmptyTheContainer();
        Run(c.secondsBeforeDeath);
        MainGameInfo::health = -1;
        // Long enough for a clear that was still pending to show itself if the failure had not
        // stopped it.
        Run(5);
        EXPECT_TRUE(Shown("Canvas/FailPanel"));
        EXPECT_FALSE(Shown("Canvas/ClearPanel"));
        EXPECT_TRUE(MainGameInfo::levelFailed);
        EXPECT_FALSE(MainGameInfo::levelCompleted);
        // Neither the mission index nor the saved progress may move, although every enemy was
        // destroyed.
        EXPECT_EQ(MainGameInfo::currentMission, 0);
        EXPECT_EQ(prefs->GetInt(SavedKeys::MaxLevel), 0);
    }
}

TEST_F(EventHandlerTest, AfterEitherEndingTheTankIsOffAndTheCameraStaysWhereItWas) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "cleared" : "failed");
        Begin(2);
        // The pointer is taken now because the camera leaves the tank at the ending and this path
        // then finds nothing. Had it stayed a child, switching off the tank would have switched
        // off the view as well.
        eng::GameObject* camera = Obj("MainPlayer/MainCamera");
        ASSERT_TRUE(camera);
        eng::Vec3 position = camera->transform().position();
        eng::Quat rotation = camera->transform().rotation();
        if (won) {
            EmptyTheContainer();
        } else {
            MainGameInfo::health = -0.5f;
        }
        GameTimeUntilAnEnd();
        EXPECT_FALSE(Obj("MainPlayer")->activeSelf());
        EXPECT_EQ(camera->parent(), nullptr);
        EXPECT_TRUE(camera->activeInHierarchy());
        EXPECT_LT(glm::length(camera->transform().position() - position), 1e-4f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared: close to 1 means unchanged.
        EXPECT_GT(std::abs(glm::dot(camera->transform().rotation(), rotation)), 0.9999f);
        EXPECT_EQ(eng::Camera::main(engine), camera->GetComponent<eng::Camera>());
    }
}

// The standard tank (none selected, or 0) starts with 120 and its bar divides by that, so it
// drops from the first hit and reads empty only with nothing left.
TEST_F(EventHandlerTest, TheHealthBarDividesByTheSelectedTanksHitPoints) {
    struct Case {
        int selectedTank;  // -1: absent
        float health;
        float bar;
    };
    // The cases imply full values of 120 for none, 0 and 1, 150 for tank 2 (75 / 0.5) and 170 for
    // tank 3 (85 / 0.5). For an unknown number the bar is not updated: it stays at 22.5 / 120 =
    // 0.1875 although health is 45.
    const Case cases[] = {{-1, 120, 1},  {-1, 90, 0.75f}, {-1, 60, 0.5f}, {-1, 0, 0},
                          {1, 60, 0.5f}, {2, 75, 0.5f},   {3, 85, 0.5f},  {0, 12, 0.1f},
                          {7, 45, 22.5f / 120}};  // 7: left as it was
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SelectedTank " << c.selectedTank << ", health " << c.health);
        Begin(0);
        MainGameInfo::health = 22.5f;  // a value the unknown tank keeps: 22.5 / 120
        Frame();
        if (c.selectedTank >= 0) prefs->SetInt(SavedKeys::SelectedTank, c.selectedTank);
        MainGameInfo::health = c.health;
        Frame();
        EXPECT_NEAR(HealthBar(), c.bar, 1e-5f);
        // Removes SelectedTank, so the next case begins with no tank chosen and its first frame
        // divides by 120 again.
        prefs->DeleteAll();
    }
}

TEST_F(EventHandlerTest, TheEnemyBarShowsTheShareLeftAndIsFullBeforeTheStart) {
    Load(0);
    Frame();
    auto* bar = Obj("Canvas/HUD/EnemyBar")->GetComponent<eng::ProgressBar>();
    // A reference to the label's text, so later checks read the current string without looking the
    // label up again.
    const std::string& count = Obj("Canvas/HUD/EnemyCount")->GetComponent<eng::Label>()->text;
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_EQ(count, "ENEMIES 2/2");
    Tap("Canvas/Briefing/StartButton");
    engine.Destroy(Obj("Missions/M0/Enemies/Enemy0"));
    // Two frames: the enemy goes at the end of the first, and the second counts one of two left.
    Run(0.5);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(count, "ENEMIES 1/2");
}

TEST_F(EventHandlerTest, TheCoinLabelFollowsTheSavedBalance) {
    Load(0);
    auto* coins = Obj("Canvas/HUD/Coins")->GetComponent<eng::Label>();
    EXPECT_EQ(coins->text, "0");
    prefs->SetInt(SavedKeys::Coins, 1250);
    Frame();
    EXPECT_EQ(coins->text, "1250");
}

TEST_F(EventHandlerTest, TheShotOverlayDrainsOnlyUntilTheFirstShotOfTheRunIsReady) {
    Load(0);
    auto* overlay = Obj("Canvas/HUD/ShotOverlay")->GetComponent<eng::Sprite>();
    // Load has run one frame of 0.25 s, and the overlay loses a quarter per second: 1 - 0.0625 =
    // 0.9375. At 2 s it stands at 0.5. It does not drain to the end, but jumps to 0 once the shot
    // is ready.
    EXPECT_FLOAT_EQ(overlay->fillAmount(), 1 - 0.25f * 0.25f);
    Run(1.75);  // 2 s of frames: the counter is 2, not above shot_Time_Peroid yet
    EXPECT_FLOAT_EQ(overlay->fillAmount(), 0.5f);
    EXPECT_FALSE(MainGameInfo::readyToShotFlag);
    Run(0.5);
    EXPECT_TRUE(MainGameInfo::readyToShotFlag);
    EXPECT_FLOAT_EQ(overlay->fillAmount(), 0);

    // readyToShotFlag is static and survives the scene load. The overlay itself is a new object,
    // so it is fetched again.
    Load(1);  // a later mission of the same run: empty from the first frame
    overlay = Obj("Canvas/HUD/ShotOverlay")->GetComponent<eng::Sprite>();
    EXPECT_FLOAT_EQ(overlay->fillAmount(), 0);
}

TEST_F(EventHandlerTest, TenHitsWithinTwoSecondsMakeOneFlash) {
    Begin(0);
    eng::GameObject* blood = Obj("Canvas/Blood");
    auto alpha = [&] { return blood->GetComponent<eng::Sprite>()->alpha(); };
    GameManagerHit();
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_TRUE(Obj("Canvas/Noise")->activeSelf());
    EXPECT_TRUE(Obj("Canvas/NoiseBlood")->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.7f);
    float last = alpha();
    // The last of these hits comes at 1.8 s. An alpha that never rises shows that no hit restarted
    // the fade, and the 0.25 s frame after the loop reaches 2.05 s, past the end of the flash.
    for (int hit = 1; hit < 10; ++hit) {  // nine more hits, one every 0.2 s
        Frame(0.2f);
        GameManagerHit();
        EXPECT_LE(alpha(), last) << "hit " << hit << " started the flash again";
        last = alpha();
        EXPECT_TRUE(Handler()->damagedAction());
    }
    // 2.05 s after the first hit the flash has ended, though the hits went on until 1.8 s.
    Frame();
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_FALSE(Handler()->damagedAction());
    EXPECT_FALSE(blood->GetComponent<eng::TweenAlpha>()) << "the tween is removed";

    GameManagerHit();  // a new flash once the first one is over
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0.7f);
}

TEST_F(EventHandlerTest, PausingMutesAndResumingKeepsTheSavedSoundSetting) {
    // The saved value works the other way round from what one might expect: 1 means silent and 0
    // means full volume. Resuming must go back to this setting; simply restoring volume 1 would
    // unmute a player who had turned the sound off.
    for (int sound : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "Sound " << sound);
        prefs->SetInt(SavedKeys::Sound, sound);
        Load(0);
        float expected = sound ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(audio->masterVolume(), expected);
        Tap("Canvas/Briefing/StartButton");
        Tap("Canvas/GamePly/PauseButton");
        EXPECT_FLOAT_EQ(audio->masterVolume(), 0);
        Tap("Canvas/PausePanel/ResumeButton");
        EXPECT_FLOAT_EQ(audio->masterVolume(), expected);
    }
}

TEST_F(EventHandlerTest, ClearingMissionTenThenReplayingPlaysMissionTenAgain) {
    Clear(9);
    // Index 10 lies one past the last mission. Replay therefore has to step back to 9, while
    // MaxLevel stays at 10.
    EXPECT_EQ(MainGameInfo::currentMission, 10);
    EXPECT_EQ(prefs->GetInt(SavedKeys::MaxLevel), 10);
    EXPECT_FALSE(Shown("Canvas/ClearPanel/NextLevelButton")) << "there is no eleventh mission";

    Tap("Canvas/ClearPanel/ReplayButton");
    // The tap's last frame ends with the scene load, and this one is the first frame of the new
    // scene.
    Frame();
    EXPECT_EQ(engine.sceneName(), "MainMission");
    EXPECT_EQ(MainGameInfo::currentMission, 9);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(Shown("Missions/M9/Enemies"));
    EXPECT_EQ(prefs->GetInt(SavedKeys::MaxLevel), 10);
}

TEST_F(EventHandlerTest, PlayNextLevelAfterTheLastMissionPlaysItAgain) {
    Clear(9);
    // Called directly because the button is hidden after the last mission, so there is nothing to
    // tap.
    Handler()->OnPlayNextLevelPressed();
    Frame();  // loads the scene at its end
    Frame();
    EXPECT_TRUE(engine.log().CapturedContains("mission 10 was the last one; playing it again"));
    EXPECT_EQ(MainGameInfo::currentMission, 9);
    EXPECT_TRUE(Shown("Missions/M9/Enemies"));
    EXPECT_TRUE(Shown("Canvas/Briefing"));
}

TEST_F(EventHandlerTest, ASceneLoadedPastTheLastMissionPlaysTheLastOne) {
    Load(10);
    // The message mixes two ways of counting: currentMission 10 is an index from 0, and "mission
    // 10" counts from 1, which is index 9.
    EXPECT_TRUE(engine.log().CapturedContains("currentMission 10 plays mission 10 instead"));
    EXPECT_EQ(MainGameInfo::currentMission, 9);
    EXPECT_TRUE(Shown("Missions/M9/Enemies"));
}

TEST_F(EventHandlerTest, AfterAClearPlayNextLevelStartsTheFollowingMission) {
    Clear(4);
    Tap("Canvas/ClearPanel/NextLevelButton");
    Frame();
    // The clear had already raised the index from 4 to 5. The button only loads the scene; raising
    // it again would skip a mission.
    EXPECT_EQ(MainGameInfo::currentMission, 5);
    EXPECT_TRUE(Shown("Missions/M5/Enemies"));
    EXPECT_FALSE(MainGameInfo::levelCompleted);
}

TEST_F(EventHandlerTest, FailingMissionFourThenReplayOrPlayNextLevelReloadsMissionFour) {
    // A failure leaves the index at 3, so both buttons lead to the same mission. Even the one for
    // the next level must not move on.
    for (const char* button : {"Canvas/FailPanel/FailReplayButton", "Canvas/FailPanel/FailNextLevelButton"}) {
        SCOPED_TRACE(button);
        Begin(3);
        MainGameInfo::health = -1;
        // One frame is enough: a death ends the mission at once, without the two seconds a clear
        // waits.
        Frame();
        ASSERT_TRUE(Shown("Canvas/FailPanel"));
        EXPECT_EQ(AdManager::Instance()->lastSequence(), 1);
        Tap(button);
        Frame();
        EXPECT_EQ(MainGameInfo::currentMission, 3);
        EXPECT_TRUE(Shown("Missions/M3/Enemies"));
        EXPECT_TRUE(Shown("Canvas/Briefing"));
        EXPECT_FALSE(MainGameInfo::levelFailed);
        EXPECT_FLOAT_EQ(MainGameInfo::health, 120);
    }
}

TEST_F(EventHandlerTest, ReplayingAClearedMissionKeepsMaxLevelAtLeastThatMission) {
    prefs->SetInt(SavedKeys::MaxLevel, 2);
    // Clearing index 5 raises MaxLevel from 2 to 6. The replay then sets currentMission back to 5
    // but must not take the saved progress back with it.
    Clear(5);
    Tap("Canvas/ClearPanel/ReplayButton");
    EXPECT_EQ(MainGameInfo::currentMission, 5);
    EXPECT_EQ(prefs->GetInt(SavedKeys::MaxLevel), 6);
}

TEST_F(EventHandlerTest, TheMainMenuAndGarageButtonsLeaveForTheirScenes) {
    Clear(0);
    Tap("Canvas/ClearPanel/MainMenuButton");
    EXPECT_EQ(engine.sceneIndex(), 1);
    // NextToPlay holds the index of the mission just cleared, not the raised currentMission, which
    // was 1 at this point.
    EXPECT_EQ(prefs->GetInt(SavedKeys::NextToPlay), 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);

    Clear(1);
    Tap("Canvas/ClearPanel/GarageButton");
    EXPECT_EQ(engine.sceneName(), "Garage");
    EXPECT_EQ(prefs->GetInt(SavedKeys::NextToPlay), 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0) << "the garage's own components start time again";
}

TEST_F(EventHandlerTest, RateUsSetSuppressesThePopUpAndUnsetShowsItInSomeClears) {
    for (int rateUs : {0, 1}) {
        int shown = 0;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            // The pop-up appears by chance. Fixed seeds make the twelve draws the same on every
            // run, so the test can demand that some clears show it and some do not.
            engine.Seed(seed);
            prefs->SetInt(SavedKeys::RateUs, rateUs);
            Clear(0);
            if (Shown("Canvas/RatePopUp")) ++shown;
        }
        if (rateUs == 0) {
            EXPECT_GT(shown, 0);
            EXPECT_LT(shown, 12);
        } else {
            EXPECT_EQ(shown, 0);
        }
    }
}

TEST_F(EventHandlerTest, TheRateButtonOpensTheStorePageAndThePopUpCloses) {
    Clear(0);
    // Opened directly, because after a clear it depends on chance whether it shows.
    Handler()->showPopUp();
    Frame();
    Tap("Canvas/RatePopUp/RateButton");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/store/tankbattle"}));
    Tap("Canvas/RatePopUp/CloseRate");
    EXPECT_FALSE(Shown("Canvas/RatePopUp"));
}

TEST_F(EventHandlerTest, OnLevelFailsLooksFailedButEscapeStillResumes) {
    Begin(0);
    Handler()->OnLevelFails();
    Frame();
    EXPECT_TRUE(Shown("Canvas/FailPanel"));
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    EXPECT_TRUE(Shown("Canvas/DrivoGamePly"));
    // levelFailed stays false, which is why Escape still works here, unlike after a real ending.
    // The camera also stays on the tank, so the resume brings both back together.
    EXPECT_FALSE(MainGameInfo::levelFailed);
    EXPECT_FALSE(Obj("MainPlayer")->activeSelf());
    EXPECT_NE(Obj("MainPlayer/MainCamera")->parent(), nullptr);
    PressEscape();
    EXPECT_FALSE(MainGameInfo::pauseFlag);
    EXPECT_TRUE(Obj("MainPlayer")->activeSelf());
}

TEST_F(EventHandlerTest, ResetPlayerLiftsAndRightsTheTank) {
    Begin(1);
    eng::Transform& tank = Obj("MainPlayer")->transform();
    tank.SetPose({4, 2, 6}, eng::Euler(0, 40, 170));
    Handler()->resetplayer();
    // The tank is raised by 5, from y = 2 to 7, and keeps its x and z. The rotation is cleared
    // completely, so the heading of 40 degrees is lost along with the roll.
    EXPECT_EQ(tank.position(), eng::Vec3(4, 7, 6));
    EXPECT_EQ(tank.rotation(), eng::QuatIdentity());
}

TEST_F(EventHandlerTest, ResetTextEmptiesTheWarningTenSecondsLater) {
    Begin(0);
    Handler()->ResetText();
    // 9.75 s are 39 frames, and the one after them completes the ten seconds. Checking on both
    // sides pins the delay to a single frame.
    Run(9.75);
    EXPECT_TRUE(Shown("Canvas/WarningBox"));
    Run(0.25);
    EXPECT_FALSE(Shown("Canvas/WarningBox"));
    EXPECT_EQ(Obj("Canvas/WarningBox/WarningText")->GetComponent<eng::Label>()->text, "");
}

// A stand-in with the chase camera's class name: the controller knows it only by that name.
class SmoothFollow : public eng::Behaviour {
public:
    ENG_COMPONENT(SmoothFollow)
};

TEST_F(EventHandlerTest, TheGunSightViewStopsTheChaseCameraAndMountsTheCamera) {
    Begin(0);
    eng::GameObject* camera = Obj("MainPlayer/MainCamera");
    auto* follow = camera->AddComponent<SmoothFollow>();
    Handler()->OnEqualState();
    EXPECT_FALSE(follow->enabled());
    EXPECT_EQ(camera->parent(), Obj("SightMount"));
    // The camera takes over the mount's place at (1, 2, 3) and does not keep the position it had
    // behind the tank.
    EXPECT_EQ(camera->transform().position(), eng::Vec3(1, 2, 3));
}

// [SECTION] Bad level data

class ShortListsTest : public ControllerFixture {
protected:
    // Static because it runs while the base class is still being constructed. Only levelObjects is
    // cut, to one entry; the other lists keep three, so index 2 is a valid mission with one object
    // missing.
    static nlohmann::json SceneWithShortLists() {
        auto scene = mission_test::MissionScene(3);
        for (auto& o : scene["objects"])
            if (o["name"] == "GameManager") o["components"][0]["levelObjects"] = nlohmann::json::array({"Missions/M0/Objects"});
        return scene;
    }
    ShortListsTest() : ControllerFixture(SceneWithShortLists()) {}
};

TEST_F(ShortListsTest, MissingEntriesAreLoggedOnceAndSkipped) {
    // Index 5 is beyond the three missions and becomes index 2. The number of missions is
    // therefore not taken from the shortened list, which would have given one.
    Load(5);
    EXPECT_TRUE(engine.log().CapturedContains("this scene has missions 1 to 3; currentMission 5 plays mission 3 instead"));
    EXPECT_EQ(MainGameInfo::currentMission, 2);
    EXPECT_TRUE(engine.log().CapturedContains("levelObjects has no object for mission index 2 (it has 1 entries)"));
    Tap("Canvas/Briefing/StartButton");
    Run(1);
    auto lines = engine.log().Captured();
    // The start press and a second of frames have passed since the load. A count of one shows that
    // neither repeats the message.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("levelObjects has no object") != std::string::npos; }),
              1);
    EXPECT_TRUE(Shown("Missions/M2/Enemies"));
}

}  // namespace
