#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "tank/camera_move.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec2;
using eng::Vec3;

TEST(CameraMoveClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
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
    EXPECT_NEAR(glm::length(camObject->transform().position() - expected), 0, 1e-4);
}

TEST_F(CameraMoveTest, WithoutDragItLeavesTheCameraWhereItIs) {
    orbit->canDrag = false;
    Start();
    engine.Tick(0.02f);
    EXPECT_EQ(camObject->transform().position(), Vec3(0, 5, -5));
    EXPECT_EQ(orbit->distance, 7.5f);
}

TEST_F(CameraMoveTest, OneFingerTurnsAndThePitchStaysWithinItsLimits) {
    Start();
    input->ScriptTouchDown(0, {100, 100});
    engine.Tick(0.02f);
    float x0 = orbit->x;
    input->ScriptTouchMove(0, {110, 100});
    engine.Tick(0.02f);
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
    engine.Tick(0.02f);
    input->ScriptTouchMove(0, {480, 300});
    input->ScriptTouchMove(1, {620, 300});
    engine.Tick(0.02f);
    EXPECT_NEAR(orbit->distance, 1.5f + 40 * 0.5f / 10, 1e-4) << "clamped only next frame";
    EXPECT_EQ(orbit->curDist, 140);
    input->ScriptTouchMove(0, {490, 300});
    input->ScriptTouchMove(1, {610, 300});
    engine.Tick(0.02f);
    EXPECT_NEAR(orbit->distance, 1.5f - 20 * 0.5f / 10, 1e-4) << "clamped to 1.5, then the pinch";
}

TEST_F(CameraMoveTest, AfterTheStartDelayItOrbitsThePlayerWithTheNewYaw) {
    orbit->isGarage = false;
    auto* player = engine.CreateObject("Tank");
    player->SetTag("Player");
    Start();
    EXPECT_EQ(orbit->target.get(), centre) << "the level data's target until the delay is over";
    EXPECT_NEAR(orbit->x, 0, 1e-4);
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
    EXPECT_EQ(orbit->x, -15);
}

}  // namespace
