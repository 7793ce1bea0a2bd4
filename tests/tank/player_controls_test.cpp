#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "state/main_game_info.h"
#include "tank/player_controls.h"

namespace {

using GlobalInfo::MainGameInfo;

class ShotCounter : public eng::Behaviour {
public:
    ENG_COMPONENT(ShotCounter)
    static void Describe(eng::ClassBuilder<ShotCounter>& c) { c.Receiver("OnShot", &ShotCounter::OnShot); }
    int shots = 0;
    void OnShot() { ++shots; }
};

struct ControlsFixture : ::testing::Test {
    eng::Engine e;
    eng::Input* input = nullptr;
    PlayerControls* controls = nullptr;
    ShotCounter* body = nullptr;
    ShotCounter* turret = nullptr;

    void SetUp() override {
        MainGameInfo::ResetForTests();
        input = e.AddSubsystem(std::make_unique<eng::Input>(e.log()));
        auto* tank = e.CreateObject("MainPlayer");
        tank->SetTag("Player");
        body = tank->AddComponent<ShotCounter>();
        turret = e.CreateObject("Turret", tank)->AddComponent<ShotCounter>();
        controls = e.CreateObject("GameManager")->AddComponent<PlayerControls>();
        controls->reloadTime = 1;
        e.Tick(0.02f);
    }
    void TearDown() override { MainGameInfo::ResetForTests(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) e.Tick(0.02f);
    }
};

TEST_F(ControlsFixture, FireReachesTheWholeTankOncePerReload) {
    input->ScriptKeyPress(eng::Key::Space);
    Run(0.1f);
    EXPECT_EQ(body->shots, 1);
    EXPECT_EQ(turret->shots, 1) << "the turret is a child of the tank and fires too";
    EXPECT_FALSE(controls->loaded());
    input->ScriptKeyPress(eng::Key::Space);
    Run(0.1f);
    EXPECT_EQ(body->shots, 1) << "still reloading";
    Run(1.0f);
    EXPECT_TRUE(controls->loaded());
    controls->Fire();  // the HUD button
    EXPECT_EQ(body->shots, 2);
    EXPECT_EQ(controls->shotsFired(), 2);
}

TEST_F(ControlsFixture, ThrottleFollowsTheDriveAxisAndStopsWhilePaused) {
    controls->fullThrottle = 0.05f;
    input->ScriptAxis("Vertical", 1);  // shows in the next frame
    e.Tick(0.02f);
    EXPECT_FLOAT_EQ(MainGameInfo::spd, 0.05f);
    MainGameInfo::pauseFlag = true;
    input->ScriptAxis("Vertical", 1);
    e.Tick(0.02f);
    EXPECT_FLOAT_EQ(MainGameInfo::spd, 0);
    controls->Fire();
    EXPECT_EQ(body->shots, 0) << "no shots while paused";
}

}  // namespace
