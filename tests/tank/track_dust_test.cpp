// Dust behind the tracks: none standing still, thicker with speed up to a cap, and it follows
// the tank's ground speed in a scene.
#include <gtest/gtest.h>

#include "platform/render/particle_emitter.h"
#include "tank/track_dust.h"
#include "tests/support/test_world.h"

namespace {

TEST(TrackDustTest, RateRisesWithSpeedFromNoneToTheCap) {
    TrackDust dust;
    EXPECT_EQ(dust.RateAt(0), 0);
    // The lower limit itself still gives no dust; only speeds above it do.
    EXPECT_EQ(dust.RateAt(dust.minSpeed), 0);
    EXPECT_EQ(dust.RateAt(-5), 0);
    // Starting from 0, the first comparison also demands some dust at speed 2, and each later
    // speed must give strictly more than the one before.
    float last = 0;
    for (float speed : {2.0f, 4.0f, 6.0f, 8.0f}) {
        EXPECT_GT(dust.RateAt(speed), last) << speed;
        last = dust.RateAt(speed);
    }
    EXPECT_FLOAT_EQ(dust.RateAt(dust.fullSpeed), dust.maxRate);
    EXPECT_FLOAT_EQ(dust.RateAt(50), dust.maxRate);
}

TEST(TrackDustTest, TheEmittersFollowHowFastTheTankCrossesTheGround) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::GameObject* tank = engine.CreateObject("Tank");
    auto* left = engine.CreateObject("DustL", tank)->AddComponent<eng::ParticleEmitter>();
    auto* right = engine.CreateObject("DustR", tank)->AddComponent<eng::ParticleEmitter>();
    auto* dust = tank->AddComponent<TrackDust>();
    dust->emitters = {left, right};
    // Moves the tank by hand in steps of 0.02 s, as there is no physics body to drive: at speed 6
    // each tick shifts it 0.12, and one second is 50 ticks. The added half keeps the count from
    // being cut one short by rounding.
    auto drive = [&](eng::Vec3 velocity, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) {
            tank->transform().SetPosition(tank->transform().position() + velocity * 0.02f);
            engine.Tick(0.02f);
        }
    };
    drive({0, 0, 0}, 0.5f);
    EXPECT_FALSE(left->emit);
    EXPECT_EQ(left->particleCount(), 0) << "no dust standing still";

    drive({0, 0, 6}, 1);
    EXPECT_NEAR(dust->groundSpeed(), 6, 0.1f);
    EXPECT_TRUE(left->emit);
    EXPECT_TRUE(right->emit);
    EXPECT_NEAR(left->minEmission, dust->RateAt(6), 0.2f);
    EXPECT_GT(left->particleCount(), 0);

    // The tank moves faster than before, but only upwards, so its speed over the ground is 0 and
    // the emitters switch off.
    drive({0, 8, 0}, 1);  // lifted straight up: not driving
    EXPECT_FALSE(left->emit);
}

}  // namespace
