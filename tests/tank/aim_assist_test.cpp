// Aim assist: the pull toward the enemy nearest the crosshair, bounded by the level's speed and
// cone, absent when the setting is off; and the autoAim flag that follows the setting.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/camera.h"
#include "state/difficulty.h"
#include "state/main_game_info.h"
#include "tank/aim_assist.h"
#include "tank/camera_move.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using GlobalInfo::MainGameInfo;

// Step is tried on its own, without an engine. An error outside the cone must give exactly zero;
// inside it, the step must point toward the error and be no longer than either the speed limit or
// the error itself.
TEST(AimAssistStep, TurnsTowardTheErrorWithinItsBounds) {
    const float dt = 1.0f / 60;
    struct Case {
        Vec2 error;
        const AimAssist::Pull* pull;
        bool pulls;
    };
    // The error {3, -1} is 3.16° long and lies inside the low cone. The error of 0.01° tests the
    // bound by the error, where an unbounded step could overshoot. The same 6° is out of reach for
    // kLow but not for kHigh, so the cone must come from the level passed in.
    for (Case c : {Case{{3, -1}, &AimAssist::kLow, true}, Case{{-0.01f, 0}, &AimAssist::kHigh, true},
                   Case{{6, 0}, &AimAssist::kLow, false},  // outside the low cone of 5°
                   Case{{6, 0}, &AimAssist::kHigh, true}, Case{{0, -12}, &AimAssist::kHigh, false}}) {
        const Vec2 step = AimAssist::Step(c.error, *c.pull, dt);
        const float size = std::hypot(step.x, step.y), error = std::hypot(c.error.x, c.error.y);
        if (!c.pulls) {
            EXPECT_EQ(size, 0) << c.error.x << "," << c.error.y;
            continue;
        }
        EXPECT_GT(glm::dot(step, c.error), 0) << "toward the enemy";
        // maxSpeed is per second, so one frame may turn by at most maxSpeed / 60. The 1e-6 allows
        // for float rounding.
        EXPECT_LE(size, c.pull->maxSpeed * dt + 1e-6f);
        EXPECT_LE(size, error + 1e-6f) << "never past it";
    }
}

class AimAssistTest : public ::testing::Test {
protected:
    AimAssistTest() {
        MainGameInfo::ResetForTests();
        prefs = world.AddPrefs(folder.path / "prefs.txt");
        eng::GameObject* centre = engine.CreateObject("Centre");
        eng::GameObject* cam = engine.CreateObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        orbit = cam->AddComponent<CameraMove>();
        orbit->target = centre;
        orbit->isGarage = true;
        orbit->canDrag = true;
        assist = engine.CreateObject("GameManager")->AddComponent<AimAssist>();
        assist->orbitCamera = orbit;
        MainGameInfo::crossHair_Pos = {640, 288};  // as the HUD puts it: centred, 0.4 of the height down
        Run(0.5f);  // past the orbit camera's start routine
        orbit->x = 0;
        orbit->y = 15;
        Run(0.1f);
    }
    ~AimAssistTest() override { MainGameInfo::ResetForTests(); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Tick(1.0f / 60);
    }
    eng::Ray CrosshairRay() {
        return eng::Camera::main(engine)->ScreenPointToRay({MainGameInfo::crossHair_Pos.x, 720 - MainGameInfo::crossHair_Pos.y, 0});
    }
    /// An enemy `degrees` to the right of the crosshair ray, 60 m out; returns the point aimed at.
    Vec3 EnemyRightOfCrosshair(float degrees) {
        eng::Ray ray = CrosshairRay();
        Vec3 aimed = ray.origin + eng::Euler(0, degrees, 0) * ray.direction * 60.0f;
        eng::GameObject* enemy = engine.CreateObject("Tank");
        enemy->SetTag("EnemyTank");
        enemy->transform().SetPosition(aimed - Vec3(0, AimAssist::kAimHeight, 0));
        return aimed;
    }
    float OffBy(Vec3 aimed) {
        eng::Ray ray = CrosshairRay();
        return eng::AngleBetween(ray.direction, eng::Normalized(aimed - ray.origin));
    }

    test_support::TempFolder folder{"tb-assist"};  // declared first: it outlives the world's store
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PrefsModule* prefs = nullptr;
    CameraMove* orbit = nullptr;
    AimAssist* assist = nullptr;
};

TEST_F(AimAssistTest, HighPullsTheCrosshairOntoANearbyEnemyAndNoFasterThanItsLimit) {
    SaveAimAssist(prefs->store(), AimAssistLevel::High);
    const Vec3 aimed = EnemyRightOfCrosshair(4);
    float before = OffBy(aimed);
    ASSERT_NEAR(before, 4, 0.3);
    for (int frame = 0; frame < 120; ++frame) {
        Run(1.0f / 60);
        float now = OffBy(aimed);
        // before is last frame's angle, so this bounds the gain of one frame. The extra 0.02° is
        // for the orbit moving the eye.
        EXPECT_LE(before - now, AimAssist::kHigh.maxSpeed / 60 + 0.02f) << "frame " << frame;
        EXPECT_LE(now, before + 0.05f) << "frame " << frame;  // the orbit moves the eye a little
        before = now;
    }
    EXPECT_LT(before, 0.5f);
    EXPECT_TRUE(MainGameInfo::autoAim);
}

TEST_F(AimAssistTest, NoPullWhenOffOrWhenTheEnemyIsOutsideTheCone) {
    struct Case {
        AimAssistLevel level;
        float degrees;
    };
    // The two cases fail for different reasons: 3° would be inside the low cone but the level is
    // Off, while 12° is beyond the 5° of Low.
    for (Case c : {Case{AimAssistLevel::Off, 3}, Case{AimAssistLevel::Low, 12}}) {
        SaveAimAssist(prefs->store(), c.level);
        const Vec3 aimed = EnemyRightOfCrosshair(c.degrees);
        const float before = OffBy(aimed);
        Run(1);
        EXPECT_NEAR(OffBy(aimed), before, 1e-3) << AimAssistName(c.level);
        // The flag follows the level and not the target: with Low it is true although no enemy is
        // in reach.
        EXPECT_EQ(MainGameInfo::autoAim, c.level != AimAssistLevel::Off);
        // The enemy is removed and a frame run, so that the next case has only its own enemy to
        // find.
        engine.Destroy(engine.FindWithTag("EnemyTank"));
        Run(1.0f / 60);
    }
}

TEST_F(AimAssistTest, UnchosenItStaysOffForMouseAndKeyboardAndComesBackAfterAClear) {
    Run(0.1f);
    EXPECT_FALSE(MainGameInfo::autoAim);  // no finger seen in a test
    SaveAimAssist(prefs->store(), AimAssistLevel::Low);
    Run(0.1f);
    // The saved level has not changed since the flag was set, so one frame restores it only if the
    // assist does more than react to a change of setting.
    MainGameInfo::autoAim = false;  // the mission controller's clear on its first activation
    Run(1.0f / 60);
    EXPECT_TRUE(MainGameInfo::autoAim);
}

}  // namespace
