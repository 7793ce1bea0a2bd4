/*
 * Checks the camera's conversions between screen and world, and how the main camera is chosen.
 * Most tests send a point one way and back, or compare it with a value worked out by hand for a
 * camera at the origin. The screen size comes from the render module, so the expected pixels
 * depend on the resolution set there.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "tests/support/test_world.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        module = world.AddScreen(1280, 720);
        auto* o = engine.CreateObject("Camera");
        o->SetTag("MainCamera");
        // Off the origin and turned about two axes, so a conversion that ignores position or
        // rotation fails the round trips.
        o->transform().SetPose({3, 4, -10}, eng::Euler(15, 30, 0));
        camera = o->AddComponent<eng::Camera>();
    }
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderModule* module;
    eng::Camera* camera;
};

TEST_F(CameraTest, ScreenPointToRayAndBackRoundTripsWithinAPixel) {
    const eng::Vec2 points[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 650}, {1000, 20}};
    for (eng::Vec2 p : points) {
        // A pixel maps to a whole ray, so near and far points on it must return to the same pixel.
        for (float along : {1.0f, 25.0f, 400.0f}) {
            eng::Ray ray = camera->ScreenPointToRay({p.x, p.y, 0});
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            eng::Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(along));
            EXPECT_NEAR(back.x, p.x, 1.0f) << p.x << "," << p.y << " at " << along;
            EXPECT_NEAR(back.y, p.y, 1.0f) << p.x << "," << p.y << " at " << along;
            EXPECT_GT(back.z, 0);
        }
    }
}

TEST_F(CameraTest, ProjectedPointsCountFromTheBottomLeft) {
    eng::Transform& t = camera->transform();
    // With no rotation the camera looks along +z, which makes the expected values easy to work
    // out.
    t.SetPose({0, 0, 0}, eng::QuatIdentity());
    eng::Vec3 ahead = camera->WorldToScreenPoint({0, 0, 10});
    // The axis meets the middle of the screen: 1280 / 2 = 640 and 720 / 2 = 360.
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4) << "z is the distance in front of the camera";

    eng::Vec3 upRight = camera->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 640) << "x grows to the right";
    EXPECT_GT(upRight.y, 360) << "y grows upwards";
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";

    // The top edge of the view is half the field of view above the axis.
    float top = std::tan(30 * eng::kDegToRad) * 10;
    // At distance 10 the edge lies at tan(30°) * 10, about 5.77, for a 60° vertical field of view.
    // It lands on 720, the full height, because y counts upwards.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, top, 10}).y, 720, 0.01);
    EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-6);
}

TEST_F(CameraTest, ScreenToWorldPointLiesAtTheAskedDistance) {
    // The third number is a distance in world units, not a pixel; the same 12 must come back as z.
    eng::Vec3 w = camera->ScreenToWorldPoint({200, 300, 12});
    eng::Vec3 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 200, 1e-2);
    EXPECT_NEAR(back.y, 300, 1e-2);
    EXPECT_NEAR(back.z, 12, 1e-3);
}

TEST_F(CameraTest, ScreenSizeFollowsTheResolution) {
    // The camera is not told of the change, yet must use the new size: the centre moves from 640
    // to 800 / 2 = 400.
    module->SetResolution(800, 480, false);
    EXPECT_EQ(camera->pixelWidth(), 800);
    EXPECT_EQ(camera->pixelHeight(), 480);
    camera->transform().SetPose({0, 0, 0}, eng::QuatIdentity());
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 5}).x, 400, 1e-3);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheHighestDepth) {
    auto* other = engine.CreateObject("Cutscene");
    auto* cut = other->AddComponent<eng::Camera>();
    cut->depth = 5;
    EXPECT_EQ(eng::Camera::main(engine), camera) << "the tag wins";
    // A disabled camera is passed over even with the tag, so the choice falls to depth.
    camera->SetEnabled(false);
    EXPECT_EQ(eng::Camera::main(engine), cut);
    other->SetActive(false);
    // An inactive object takes its camera out as well; with none left the result is null, which
    // callers have to expect.
    EXPECT_EQ(eng::Camera::main(engine), nullptr);
}

}  // namespace
