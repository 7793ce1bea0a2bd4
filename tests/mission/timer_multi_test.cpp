/*
 * Follows TimerMulti from its 200 s start through the ended state it applies once the time drops
 * below zero. Run() steps 0.25 s at a time, so the remaining seconds can be worked out exactly
 * from the frames and the time scale. Ending the mission touches the objects wired up in the
 * fixture, the MainGameInfo flags, the time scale and the camera's parent.
 */
#include "mission/timer_multi.h"
#include "platform/render/camera.h"
#include "services/ad_manager.h"
#include "tests/mission/hud_fixture.h"

using GlobalInfo::MainGameInfo;

namespace {

class TimerMultiTest : public HudFixture {
protected:
    TimerMultiTest() {
        player = engine.CreateObject("MainPlayer");
        player->SetTag("Player");
        // The camera hangs under the player, which the ended state deactivates; unless it is
        // detached, it would go inactive too.
        camera = engine.CreateObject("Main Camera", player);
        camera->SetTag("MainCamera");
        camera->AddComponent<eng::Camera>();
        // With the unrotated player at (10, 0, 20) this offset gives the world position (10, 3,
        // 14) that must survive the detaching.
        camera->transform().SetLocalPosition({0, 3, -6});
        player->transform().SetPosition({10, 0, 20});
        completeText = engine.CreateObject("LevelCompleteText");
        completeText->SetActive(false);
        completePanel = engine.CreateObject("LevelComplete");
        completePanel->SetActive(false);
        missionObjects = engine.CreateObject("MissionObjects");
        timeText = MakeLabel("TimeText");

        timer = engine.CreateObject("Countdown")->AddComponent<TimerMulti>();
        timer->LevlCompleteText = completeText;
        timer->LevlComplete = completePanel;
        timer->MissionObjects = missionObjects;
        timer->TimeText = timeText;
    }

    eng::GameObject *player, *camera, *completeText, *completePanel, *missionObjects;
    eng::Label* timeText;
    TimerMulti* timer;
};

TEST_F(TimerMultiTest, RunsOutAfterItsTimeAndEndsTheMissionAsWon) {
    Run(199.75);
    // 0.25 s are left, and the text drops the fraction.
    EXPECT_EQ(timeText->text, "0");
    EXPECT_FALSE(MainGameInfo::levelCompleted);
    EXPECT_TRUE(player->activeSelf());

    engine.time().timeScale = 0.5f;  // the ended state puts normal speed back
    // Three frames at half speed go 0.125, 0, -0.125; only below zero does the mission end and the
    // speed return to 1, so the fourth frame takes a full 0.25 and leaves -0.375.
    Run(1);
    EXPECT_EQ(timeText->text, "0");  // -0.375 s left
    EXPECT_TRUE(completeText->activeSelf());
    EXPECT_FALSE(missionObjects->activeSelf());
    EXPECT_TRUE(MainGameInfo::levelCompleted);
    EXPECT_TRUE(MainGameInfo::pauseFlag);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(camera->parent(), nullptr);
    EXPECT_EQ(camera->transform().position(), eng::Vec3(10, 3, 14));  // kept its world pose
}

TEST_F(TimerMultiTest, TheCountdownGoesOnBelowZeroAndTheMessageShowsOnlyOnce) {
    Run(203);
    EXPECT_EQ(timeText->text, "-3");
    // Swaps the message for the panel; the frames that follow must not bring the message back.
    timer->CompletePnel();
    EXPECT_FALSE(completeText->activeSelf());
    EXPECT_TRUE(completePanel->activeSelf());
    // Switched on by hand to show that a later frame switches it off again.
    missionObjects->SetActive(true);
    Run(1);
    EXPECT_FALSE(completeText->activeSelf());
    EXPECT_FALSE(missionObjects->activeSelf());  // the rest of the ended state is applied again
}

TEST_F(TimerMultiTest, PausingHaltsTheCountdown) {
    Run(100);
    engine.time().timeScale = 0;
    Run(500);
    EXPECT_EQ(timeText->text, "100");
    EXPECT_FALSE(MainGameInfo::levelCompleted);
    engine.time().timeScale = 1;
    Run(100.5);
    EXPECT_TRUE(MainGameInfo::levelCompleted);
}

TEST_F(TimerMultiTest, AsksTheAdManagerForItsBanners) {
    auto* ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
    ads->ShowBanner();
    ads->ShowAdmobBannerRectangle();
    // Drops the lines logged by the two calls above, so the order checked below comes from the
    // timer's frame alone.
    engine.log().ClearCaptured();
    Run(0.25);
    const auto& lines = engine.log().Captured();
    // Gives the line's index, or lines.size() if it is absent, so a missing message breaks one of
    // the comparisons.
    auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    EXPECT_LT(at("AdManager: main banner hidden"), at("AdManager: second banner shown"));
    EXPECT_LT(at("AdManager: second banner shown"), at("AdManager: second banner hidden"));
    EXPECT_LT(at("AdManager: second banner hidden"), static_cast<long>(lines.size()));
    EXPECT_FALSE(ads->mainBannerShown());
    EXPECT_FALSE(ads->banner02Shown());
    EXPECT_FALSE(ads->rectangleShown());
}

}  // namespace
