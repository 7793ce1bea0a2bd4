#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "state/main_game_info.h"
#include "state/saved_keys.h"
#include "tank/camera_move.h"
#include "tank/player_controls.h"
#include "tests/support/test_world.h"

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
    test_support::TempFolder saves{"tb-aim"};  // declared first: it outlives the aim tests' store
    test_support::TestWorld world;
    eng::Engine& e = world.engine;
    eng::Input* input = nullptr;
    PlayerControls* controls = nullptr;
    ShotCounter* body = nullptr;
    ShotCounter* turret = nullptr;

    void SetUp() override {
        MainGameInfo::ResetForTests();
        input = world.AddInput();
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

// Aiming by mouse or finger: an orbit camera on the tank, turned by scripted drags.
struct AimFixture : ControlsFixture {
    CameraMove* orbit = nullptr;
    eng::PreferencesStore* store = nullptr;

    void SetUp() override {
        store = &world.AddPrefs(saves.path / "preferences.txt")->store();
        auto* cam = e.CreateObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        orbit = cam->AddComponent<CameraMove>();
        orbit->canDrag = true;
        orbit->dragSlop = 4;
        orbit->yMinLimit = -80;
        orbit->yMaxLimit = 80;
        ControlsFixture::SetUp();
        controls->orbitCamera = orbit;
        controls->aimDegreesPerPixel = 0.2f;
        Run(0.5f);  // the orbit camera finds the tank
        orbit->y = 10;
    }
    /// Presses the left button at the screen centre, moves it by `by` in `steps` frames, lets go.
    void Drag(eng::Vec2 by, int steps) {
        const eng::Vec2 from(400, 240);
        input->ScriptMouseMove(from);
        input->ScriptMouseButton(0, true);
        e.Tick(0.02f);
        for (int i = 1; i <= steps; ++i) {
            input->ScriptMouseMove(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            if (i < steps) e.Tick(0.02f);
        }
        input->ScriptMouseButton(0, false);  // lifted in the frame of the last move
        Run(0.1f);
    }
};

struct DragCase {
    eng::Vec2 by;          // pixels, y up
    int steps;             // frames the movement is spread over
    eng::Vec2 turn;        // expected degrees of yaw and pitch (positive pitch looks down)
    bool fires;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.by.x << "," << c.by.y << " px in " << c.steps << " frames"; }

struct DragTest : AimFixture, ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, TurnsTheSameDegreesPerPixelEitherWayAndNeverFires) {
    const DragCase& c = GetParam();
    float x0 = orbit->x, y0 = orbit->y;
    Drag(c.by, c.steps);
    EXPECT_NEAR(orbit->x - x0, c.turn.x, 1e-3f);
    EXPECT_NEAR(orbit->y - y0, c.turn.y, 1e-3f);
    EXPECT_EQ(body->shots, c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{{100, 0}, 1, {20, 0}, false},   // 0.2° per pixel
                                           DragCase{{100, 0}, 25, {20, 0}, false},  // however it is spread
                                           DragCase{{0, 100}, 4, {0, -20}, false},  // up looks up, as much
                                           DragCase{{-60, -80}, 10, {-12, 16}, false},
                                           DragCase{{6, 0}, 3, {1.2f, 0}, false},   // a short drag: no shot
                                           DragCase{{3, 0}, 1, {0, 0}, true},       // within the slop: a click
                                           DragCase{{0, 0}, 1, {0, 0}, true}));

TEST_F(AimFixture, ASecondFingerAimsWhileTheStickIsHeldAndNeverFires) {
    input->ScriptTouchDown(0, {100, 100});  // the stick, on the left
    e.Tick(0.02f);
    input->ScriptTouchDown(1, {900, 300});
    e.Tick(0.02f);
    float x0 = orbit->x;
    for (int i = 1; i <= 10; ++i) {
        input->ScriptTouchMove(1, {900.0f + 10.0f * static_cast<float>(i), 300});
        e.Tick(0.02f);
    }
    input->ScriptTouchUp(1);
    input->ScriptTouchUp(0);
    Run(0.1f);
    EXPECT_NEAR(orbit->x - x0, 20, 1e-3f);
    EXPECT_EQ(body->shots, 0);
}

TEST_F(AimFixture, TheSavedSensitivityTakesOverFromTheDefault) {
    EXPECT_FLOAT_EQ(controls->aimSensitivity(), 0.2f);
    store->SetInt(SavedKeys::AimSensitivity, 50);  // hundredths of a degree per pixel
    float x0 = orbit->x;
    Drag({100, 0}, 5);
    EXPECT_FLOAT_EQ(controls->aimSensitivity(), 0.5f);
    EXPECT_NEAR(orbit->x - x0, 50, 1e-3f);
}

}  // namespace
