/*
 * Checks CameraMove, which circles a target at a clamped pitch and distance, by stepping an engine
 * in frames of 0.02 s and reading back its fields and the camera's transform. The tests on the
 * first fixture get a camera that is still switched off, may change its fields, then call Start()
 * and feed scripted touches or wait out the start delay. The fit tests build an engine of their
 * own with a screen of a given size and compare the view with and without a minimum horizontal
 * field of view.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "tank/camera_move.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

TEST(CameraMoveClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    // -700 shows that only one turn is added: it becomes -340 and clamps to 10, where full
    // wrapping would give 20. -20 is within ±360 and is not wrapped; as 340 it would clamp to 80.
    for (Case c : {Case{-400, 10}, Case{370, 10}, Case{45, 45}, Case{-20, 10}, Case{100, 80}, Case{-700, 10}})
        EXPECT_EQ(CameraMove::ClampAngle(c.angle, 10, 80), c.expected) << c.angle;
    EXPECT_EQ(CameraMove::ClampAngle(-370, -360, 360), -10) << "below −360 gains 360 once";
    EXPECT_EQ(CameraMove::ClampAngle(725, -1000, 1000), 365) << "above 360 loses 360 once";
}

class CameraMoveTest : public ::testing::Test {
protected:
    CameraMoveTest() {
        input = world.AddInput();
        centre = engine.CreateObject("Centre");
        centre->transform().SetPosition({10, 0, 0});
        camObject = engine.CreateObject("Camera");
        // Inactive during the set-up, so that CameraMove starts only in Start(), with the pose
        // below and the fields as the test left them.
        camObject->SetActive(false);
        camObject->transform().SetPose({0, 5, -5}, eng::Euler(30, 0, 0));
        camObject->AddComponent<eng::Camera>();
        orbit = camObject->AddComponent<CameraMove>();
        orbit->target = centre;
        orbit->isGarage = true;
        orbit->canDrag = true;
    }
    void Start() {
        camObject->SetActive(true);
        engine.Tick(0.02f);
    }
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::Input* input;
    eng::GameObject* centre;
    eng::GameObject* camObject;
    CameraMove* orbit;
};

TEST_F(CameraMoveTest, FirstOrbitFrameClampsTheDefaultDistance) {
    EXPECT_EQ(orbit->distance, 7.5f);
    Start();
    EXPECT_EQ(orbit->distance, 1.5f);
    // Pitch 30 from the start pose, yaw 0: 1.5 behind and above the centre along the view.
    Vec3 expected = eng::Euler(30, 0, 0) * Vec3(0, 0, -1.5f) + Vec3(10, 0, 0);
    // About (10, 0.75, -1.30): the start pose gives the orbit its angles, but its position (0, 5,
    // -5) plays no part.
    EXPECT_NEAR(glm::length(camObject->transform().position() - expected), 0, 1e-4);
}

TEST_F(CameraMoveTest, WithoutDragItLeavesTheCameraWhereItIs) {
    orbit->canDrag = false;
    Start();
    engine.Tick(0.02f);
    EXPECT_EQ(camObject->transform().position(), Vec3(0, 5, -5));
    // The distance clamp is skipped too, or this would read 1.5.
    EXPECT_EQ(orbit->distance, 7.5f);
}

TEST_F(CameraMoveTest, OneFingerTurnsAndThePitchStaysWithinItsLimits) {
    Start();
    input->ScriptTouchDown(0, {100, 100});
    // A frame with the finger at rest, so that the next one sees a movement of exactly 10 pixels.
    engine.Tick(0.02f);
    float x0 = orbit->x;
    input->ScriptTouchMove(0, {110, 100});
    engine.Tick(0.02f);
    // 10 × 175 × 0.02 is a turn of 35 degrees.
    EXPECT_NEAR(orbit->x, x0 + 10 * 175 * 0.02f, 1e-3);
    input->ScriptTouchMove(0, {110, 400});  // drags the pitch far below the limit
    engine.Tick(0.02f);
    EXPECT_EQ(orbit->y, 10);
}

TEST_F(CameraMoveTest, SpreadingFingersMoveTheCameraAwayAndPinchingBringsItBack) {
    orbit->pinchSpeed = 0.5f;
    Start();
    input->ScriptTouchDown(0, {500, 300});
    input->ScriptTouchDown(1, {600, 300});
    // Takes in the starting gap of 100 pixels, from which the next frame measures.
    engine.Tick(0.02f);
    input->ScriptTouchMove(0, {480, 300});
    input->ScriptTouchMove(1, {620, 300});
    engine.Tick(0.02f);
    // The gap grows from 100 to 140, which adds 40 × 0.5 / 10 = 2 and gives 3.5.
    EXPECT_NEAR(orbit->distance, 1.5f + 40 * 0.5f / 10, 1e-4) << "clamped only next frame";
    EXPECT_EQ(orbit->curDist, 140);
    input->ScriptTouchMove(0, {490, 300});
    input->ScriptTouchMove(1, {610, 300});
    engine.Tick(0.02f);
    // The gap shrinks from 140 to 120, so 1.5 - 1 leaves 0.5. Pinching before the clamp would give
    // 2.5 and then 1.5.
    EXPECT_NEAR(orbit->distance, 1.5f - 20 * 0.5f / 10, 1e-4) << "clamped to 1.5, then the pinch";
}

TEST_F(CameraMoveTest, AfterTheStartDelayItOrbitsThePlayerWithTheNewYaw) {
    orbit->isGarage = false;
    auto* player = engine.CreateObject("Tank");
    player->SetTag("Player");
    Start();
    EXPECT_EQ(orbit->target.get(), centre) << "the level data's target until the delay is over";
    EXPECT_NEAR(orbit->x, 0, 1e-4);
    // With the frame in Start() this makes 17 frames or 0.34 s, enough to pass the delay.
    for (int i = 0; i < 16; ++i) engine.Tick(0.02f);
    EXPECT_EQ(orbit->target.get(), player);
    EXPECT_EQ(orbit->x, -15);
}

TEST_F(CameraMoveTest, InTheGarageTheTargetStays) {
    Start();
    auto* player = engine.CreateObject("Tank");
    player->SetTag("Player");
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
    EXPECT_EQ(orbit->target.get(), centre);
    // The new yaw proves that the delay is over, so it is isGarage that keeps the target.
    EXPECT_EQ(orbit->x, -15);
}

/// How much of the screen's width a bar as wide as a tank (2.5) across the orbit centre takes,
/// with a rig like the shipped one on a screen of `width` × `height`.
struct FitCase {
    int width, height;
};

class CameraMoveFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    float TankWidthOnScreen(float minHorizontalFov) {
        // A fresh engine for each call, so that both runs begin from the same pose. It ends with
        // the call, so later checks read the copies in fieldOfView and position, not the camera.
        eng::Engine engine;
        eng::RenderModuleDef def;
        def.width = GetParam().width;
        def.height = GetParam().height;
        engine.AddSubsystem(eng::RenderModule::Create(def, engine.log()));
        auto* centre = engine.CreateObject("Centre");
        auto* o = engine.CreateObject("Camera");
        o->transform().SetPose({0, 3, -6}, eng::Euler(0, 0, 0));
        camera = o->AddComponent<eng::Camera>();
        camera->fieldOfView = 55;
        auto* orbit = o->AddComponent<CameraMove>();
        orbit->target = centre;
        orbit->isGarage = true;
        orbit->canDrag = true;
        orbit->distance = 6;
        orbit->minDistance = 3;
        orbit->maxDistance = 12;
        orbit->yOffset = 2.2f;
        orbit->yMinLimit = -5;  // the shipped limits: the start pose looks level
        orbit->yMaxLimit = 20;
        // 0 turns the fit off.
        orbit->minHorizontalFov = minHorizontalFov;
        orbit->maxFieldOfView = 72;
        for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
        const float left = camera->WorldToScreenPoint({-1.25f, 0, 0}).x;
        const float right = camera->WorldToScreenPoint({1.25f, 0, 0}).x;
        fieldOfView = camera->fieldOfView;
        position = o->transform().position();
        return (right - left) / static_cast<float>(GetParam().width);
    }
    eng::Camera* camera = nullptr;
    float fieldOfView = 0;
    Vec3 position{0};
};

TEST_P(CameraMoveFitTest, ANarrowScreenSeesAsMuchAcrossAsTheFitAsksAndAWideOneIsLeftAlone) {
    const float aspect = static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    const float unfitted = TankWidthOnScreen(0);
    // Copied now, because the next call overwrites position.
    const Vec3 unfittedPosition = position;
    EXPECT_EQ(fieldOfView, 55);
    const float fitted = TankWidthOnScreen(60);
    // at the centre's depth a view 60° across is 2 × depth × tan 30° wide
    const float depth = -unfittedPosition.z;  // the camera looks along +z
    // At a depth of 6 the view is 2 × 6 × 0.577 = 6.93 wide, and the bar takes 2.5 / 6.93, about
    // 0.36 of it.
    const float wanted = 2.5f / (2 * depth * std::tan(glm::radians(30.0f)));
    // The horizontal view that 55 degrees of vertical view gives at this aspect: about 86 degrees
    // for 1280 × 720, but only 55 for the square screen.
    if (2 * std::atan(std::tan(glm::radians(27.5f)) * aspect) >= glm::radians(60.0f)) {
        EXPECT_EQ(fieldOfView, 55) << "wide enough: the level data's view";
        EXPECT_NEAR(glm::length(position - unfittedPosition), 0, 1e-4f);
        EXPECT_NEAR(fitted, unfitted, 1e-4f);
    } else {
        EXPECT_GT(fieldOfView, 55);
        EXPECT_LE(fieldOfView, 72);
        EXPECT_NEAR(fitted, wanted, 0.01f);
        // any backing off is along the line of sight through the point yOffset above the centre
        const Vec3 aimedAt(0, 2.2f, 0);
        EXPECT_NEAR(glm::dot(glm::normalize(position - aimedAt), glm::normalize(unfittedPosition - aimedAt)), 1, 1e-4f);
    }
}

// The square screen needs a vertical view of just 60 degrees. The two portrait ones would need
// about 104 and 91, above the cap of 72, so they also test the backing off.
INSTANTIATE_TEST_SUITE_P(Screens, CameraMoveFitTest,
                         ::testing::Values(FitCase{412, 915}, FitCase{720, 1280}, FitCase{915, 412},
                                           FitCase{1280, 720}, FitCase{1000, 1000}));

}  // namespace
