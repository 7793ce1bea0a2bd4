// The engine note: pitch and volume rise with the throttle either way, wind up and down
// instead of jumping, and rest at idle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tank/engine_sound.h"

namespace {

TEST(EngineSoundTest, PitchRisesWithTheThrottleForwardAndBackUpToFull) {
    EngineSound sound;
    float last = -1;
    for (float spd : {0.0f, 0.005f, 0.01f, 0.02f, 0.03f, 0.04f}) {
        const float pitch = sound.PitchAt(sound.RevShare(spd));
        EXPECT_GT(pitch, last) << "spd " << spd;
        EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(-spd)), pitch) << "reverse revs alike";
        last = pitch;
    }
    EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(0)), sound.idlePitch);
    EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(0.04f)), sound.fullPitch);
    EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(0.4f)), sound.fullPitch) << "capped";
    EXPECT_FLOAT_EQ(sound.RevShare(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_GT(sound.VolumeAt(1), sound.VolumeAt(0));
}

TEST(EngineSoundTest, TheNoteWindsUpAndDownAtItsRate) {
    EngineSound sound;
    sound.revPerSecond = 2;
    float share = 0;
    for (int i = 0; i < 15; ++i) share = sound.Follow(1, 1 / 60.0f);  // a quarter second
    EXPECT_NEAR(share, 0.5f, 1e-4f) << "half way after a quarter second at 2 per second";
    for (int i = 0; i < 30; ++i) share = sound.Follow(1, 1 / 60.0f);
    EXPECT_FLOAT_EQ(share, 1);
    for (int i = 0; i < 60; ++i) share = sound.Follow(0, 1 / 60.0f);
    EXPECT_FLOAT_EQ(share, 0) << "back to idle when the throttle is let go";
}

}  // namespace
