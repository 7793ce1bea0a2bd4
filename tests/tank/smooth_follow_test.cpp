/*
 * Checks a camera that trails the object tagged "Player", looks at a point above it and leans into
 * its turns. Each test activates the camera, poses the tank and then ticks the engine, reading the
 * result from the camera's transform and the component's fields. Activation and the first physics
 * step fall in different frames, so a pose set between them is taken over at once, while later
 * changes of heading are smoothed.
 */
#include <gtest/gtest.h>

#include "tank/smooth_follow.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;

class SmoothFollowTest : public ::testing::Test {
protected:
    SmoothFollowTest() {
        tank = engine.CreateObject("Tank");
        tank->SetTag("Player");
        cam = engine.CreateObject("Camera");
        // Kept inactive so that a test decides when the component starts.
        cam->SetActive(false);
        follow = cam->AddComponent<SmoothFollow>();
    }
    /// Activates the camera; its first physics step comes with the next frame.
    void StartCamera() {
        cam->SetActive(true);
        engine.Tick(0.02f);
    }
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::GameObject* tank;
    eng::GameObject* cam;
    SmoothFollow* follow;
};

// Heading in degrees, positive to the right: a forward of (1, 0, 0) gives 90 and (0, 0, 1) gives
// 0.
float YawOf(const eng::Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * eng::kRadToDeg;
}

TEST_F(SmoothFollowTest, SitsBehindAndAboveLookingAtTheTank) {
    StartCamera();
    tank->transform().SetPose({3, 0, 4}, eng::QuatIdentity());
    engine.Tick(0.02f);
    EXPECT_EQ(follow->target.get(), tank);
    // The tank faces +z, so 6 behind it is z = 4 - 6 = -2, at a height of 2.5.
    EXPECT_NEAR(glm::length(cam->transform().position() - Vec3(3, 2.5f, -2)), 0, 1e-5);
    Vec3 toLookAt = Vec3(3, 1.25f, 4) - cam->transform().position();
    EXPECT_NEAR(eng::AngleBetween(cam->transform().forward(), toLookAt), 0, 1e-3);
}

TEST_F(SmoothFollowTest, LeansIntoTheTurn) {
    struct Case {
        float strength, lean;
    };
    StartCamera();
    for (Case c : {Case{0, 0}, Case{0.5f, 10}}) {
        follow->angleFollowStrength = c.strength;
        // The camera looks along +z at the tank; the tank's forward is turned 20° to the right of that line.
        tank->transform().SetPose({0, 0, 10}, eng::Euler(0, 20, 0));
        // Both poses are set again for each case, because the step before has moved the camera.
        cam->transform().SetPose({0, 0, 0}, eng::QuatIdentity());
        engine.Tick(0.02f);
        // Measured from the tank's forward to the camera's line, hence negative for a tank turned
        // right. At strength 0.5 the camera then looks 10° past the tank, half of the 20°.
        EXPECT_NEAR(follow->angle, -20, 1e-3);
        Vec3 look = Vec3(0, 1.25f, 10) - cam->transform().position();
        float lookYaw = std::atan2(look.x, look.z) * eng::kRadToDeg;
        EXPECT_NEAR(YawOf(cam->transform()) - lookYaw, c.lean, 1e-3) << "strength " << c.strength;
    }
}

TEST_F(SmoothFollowTest, FollowsTheHeadingSmoothlyAndAtOnceAfterReactivation) {
    StartCamera();
    engine.Tick(0.02f);
    EXPECT_FALSE(follow->firstFrame);
    // The forward turns from (0, 0, 1) to (1, 0, 0), so x shows how far the smoothed heading has
    // come.
    tank->transform().SetRotation(eng::Euler(0, 90, 0));
    engine.Tick(0.02f);
    EXPECT_GT(follow->targetForward.x, 0.01f);
    EXPECT_LT(follow->targetForward.x, 0.5f) << "a spring, not a jump";
    for (int i = 0; i < 100; ++i) engine.Tick(0.02f);
    EXPECT_NEAR(follow->targetForward.x, 1, 1e-3) << "arrives without overshooting";

    tank->transform().SetRotation(eng::Euler(0, 180, 0));
    cam->SetActive(false);
    // Switching off and on again makes the next step count as a first one, so the half turn is not
    // smoothed.
    cam->SetActive(true);
    engine.Tick(0.02f);
    EXPECT_NEAR(follow->targetForward.z, -1, 1e-5) << "re-activation takes the heading at once";
}

TEST_F(SmoothFollowTest, KeepsClearOfTheGround) {
    auto* ground = world.Box("Ground", {0, 0, 0}, {100, 1, 100});
    struct Case {
        float groundBelow, expectedY;
    };
    // The desired position is 2.5 above the tank at y = 0.
    StartCamera();
    for (Case c : {Case{0.5f, 2.0f + 0.8f}, Case{1.0f, 2.5f}}) {
        // The box is 1 high, so its centre lies 0.5 under its top. In the first case the top is at
        // 2.0 and the camera is lifted to 2.8, keeping 0.8 clear; in the second it is at 1.5,
        // already 1.0 below, and the camera stays at 2.5.
        ground->transform().SetPosition({0, 2.5f - c.groundBelow - 0.5f, 0});  // top face c.groundBelow below
        engine.Tick(0.02f);  // the physics world takes the new pose at the end of this step
        engine.Tick(0.02f);
        EXPECT_NEAR(cam->transform().position().y, c.expectedY, 1e-3) << "ground " << c.groundBelow << " below";
    }
}

// The sign follows the order of the arguments: from ahead to right about the up axis is +90, and
// the way back is -90.
TEST(SmoothFollowAngle, IsSignedAboutTheAxis) {
    Vec3 ahead(0, 0, 1), right(1, 0, 0);
    EXPECT_NEAR(SmoothFollow::AngleSigned(ahead, right, {0, 1, 0}), 90, 1e-4);
    EXPECT_NEAR(SmoothFollow::AngleSigned(right, ahead, {0, 1, 0}), -90, 1e-4);
    EXPECT_NEAR(SmoothFollow::AngleSigned(ahead, -ahead, {0, 1, 0}), 180, 1e-4);
}

}  // namespace
