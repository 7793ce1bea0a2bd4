/*
 * Checks the pacing rules through static functions that take plain values, then calls Wait on a
 * world without a screen and times it.
 */
#include <gtest/gtest.h>

#include "platform/render/frame_pacer.h"
#include "tests/support/test_world.h"

namespace {

using eng::FramePacer;

TEST(FramePacer, FramesComeAtTheTargetRateOrSixtyWhenUnset) {
    EXPECT_DOUBLE_EQ(FramePacer::FrameSeconds(30, false), 1.0 / 30);
    EXPECT_DOUBLE_EQ(FramePacer::FrameSeconds(-1, false), 1.0 / 60);
    // The idle flag wins over the target rate, here 60.
    EXPECT_DOUBLE_EQ(FramePacer::FrameSeconds(60, true), FramePacer::kIdleFrameSeconds);
}

TEST(FramePacer, IdlesOnlyWhenNothingCanChangeAndNoInputCame) {
    struct Case {
        const char* what;
        float timeScale;
        bool drewScene;
        double secondsSinceInput;
        bool idle;
    };
    // The two frozen rows differ only in the time since input, so the idle limit lies between 0.1
    // and 2 seconds.
    const Case cases[] = {
        {"play", 1, true, 10, false},
        {"frozen play, just touched", 0, true, 0.1, false},
        {"frozen play, left alone", 0, true, 2, true},
        {"menu of widgets, left alone", 1, false, 2, true},
        {"menu of widgets, mouse moving", 1, false, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::Idle(c.timeScale, c.drewScene, c.secondsSinceInput), c.idle) << c.what;
}

TEST(FramePacer, DoesNotWaitWithoutAWindow) {
    test_support::TestWorld world;
    FramePacer pacer;
    auto start = std::chrono::steady_clock::now();
    // At 60 frames a second, 100 waits would add up to 100 / 60, about 1.7 s.
    for (int i = 0; i < 100; ++i) pacer.Wait(world.engine);
    // 100 paced frames would take well over a second
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
}

}  // namespace
