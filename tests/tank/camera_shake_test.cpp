// The camera shake: it moves the camera only within its frame, dies down to nothing, and
// scales with how hard the hit was.
#include <gtest/gtest.h>

#include "tank/camera_shake.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        camera = engine.CreateObject("MainCamera");
        camera->transform().SetPose(base, eng::Euler(10, 30, 0));
        shake = camera->AddComponent<CameraShake>();
        engine.Tick(1 / 60.0f);
    }
    /// Runs frames of 1/60 s and returns the largest offset the camera was given.
    float Run(float seconds) {
        float largest = 0;
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
            engine.Tick(1 / 60.0f);
            largest = std::max(largest, eng::Length(shake->appliedOffset()));
        }
        return largest;
    }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    const Vec3 base{3, 4, 5};
    eng::GameObject* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakesWithinTheFrameOnlyAndDecaysToNothing) {
    const eng::Quat rotation = camera->transform().rotation();
    camera->SendMessage("Shake", 1.0f);
    EXPECT_FLOAT_EQ(shake->trauma(), 1);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(1 / 60.0f);
        largest = std::max(largest, eng::Length(shake->appliedOffset()));
        // Taken off at the end of every frame: the rig and the aim never see it.
        EXPECT_LT(eng::Distance(camera->transform().position(), base), 1e-5f) << "frame " << frame;
        EXPECT_LT(eng::AngleBetween(camera->transform().rotation(), rotation), 1e-3f) << "frame " << frame;
    }
    EXPECT_GT(largest, 0.3f * shake->maxOffset);
    EXPECT_LE(largest, shake->maxOffset * 1.001f);

    Run(1 / shake->decayPerSecond);  // a full shake is over by then
    EXPECT_EQ(shake->trauma(), 0);
    EXPECT_EQ(eng::Length(shake->appliedOffset()), 0);
}

TEST_F(CameraShakeTest, ALightHitShakesFarLessThanAHeavyOneAndHitsAddUpToTheCap) {
    camera->SendMessage("Shake", 0.2f);
    const float light = Run(0.2f);
    Run(2);
    camera->SendMessage("Shake", 0.8f);
    const float heavy = Run(0.2f);
    EXPECT_GT(light, 0);
    EXPECT_GT(heavy, 4 * light) << "the shake grows with the square of the trauma";

    for (int i = 0; i < 5; ++i) shake->Shake(0.5f);
    EXPECT_FLOAT_EQ(shake->trauma(), 1);
    shake->Shake(-1);
    shake->Shake(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(shake->trauma(), 1) << "nonsense amounts are ignored";
}

TEST_F(CameraShakeTest, WhileTheClockStandsStillTheCameraStaysPut) {
    camera->SendMessage("Shake", 1.0f);
    engine.time().timeScale = 0;
    Run(0.5f);
    EXPECT_FLOAT_EQ(shake->trauma(), 1) << "paused: the shake waits";
    EXPECT_EQ(eng::Length(shake->appliedOffset()), 0);
}

}  // namespace
