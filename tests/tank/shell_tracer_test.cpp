// The tracer streak: it grows with the way flown up to its length and always trails the shell.
#include <gtest/gtest.h>

#include "tank/shell_tracer.h"
#include "tests/support/test_world.h"

namespace {

TEST(ShellTracerTest, TheStreakGrowsWithTheWayFlownUpToItsLengthBehindTheShell) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::GameObject* shell = engine.CreateObject("Shell");
    shell->transform().SetPose({0, 2, 0}, eng::Euler(0, 90, 0));  // flying along +x
    eng::GameObject* streak = engine.CreateObject("Streak", shell);
    auto* tracer = shell->AddComponent<ShellTracer>();
    tracer->streak = streak;
    tracer->length = 5;
    engine.Tick(0.02f);
    EXPECT_LT(streak->transform().localScale().z, 0.01f) << "nothing sticks out of the barrel";

    for (float x : {2.0f, 4.0f, 9.0f, 40.0f}) {
        shell->transform().SetPosition({x, 2, 0});
        engine.Tick(0.02f);
        const float expected = std::min(x, 5.0f);
        EXPECT_NEAR(streak->transform().localScale().z, expected, 1e-4f) << x;
        // Its far end lies on the path between the shell and where it was fired.
        const eng::Vec3 tail = streak->transform().position() - shell->transform().forward() * (0.5f * expected);
        EXPECT_NEAR(tail.x, x - expected, 1e-3f) << x;
        EXPECT_GE(tail.x, -1e-3f) << x;
    }
}

}  // namespace
