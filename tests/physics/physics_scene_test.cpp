// The PhysicsTest scene in the real program: the tank settles, shells blast their targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program without a window for 600 frames of 0.02 s, 12 simulated seconds, and
// searches its captured output for the lines that the scene is expected to log. A plain substring
// search is enough, so the checks depend on the exact wording of those messages but not on their
// order.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PhysicsTestScene, TankSettlesAndTheShellsBlastTheirTargets) {
    fs::path data = fs::temp_directory_path() / ("physics_scene_" + std::to_string(::getpid()));
    ProgramRun r = RunProgram("--headless --scene PhysicsTest --frames 600 --dt 0.02 --data-dir " + data.string());
    // Removed before the first assertion, because a failing ASSERT returns at once and would leave
    // the folder behind.
    fs::remove_all(data);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "\"MainPlayer\" settled on its suspension")) << r.output;
    EXPECT_TRUE(Has(r.output, "12 of 12 wheels on the ground")) << r.output;
    EXPECT_TRUE(Has(r.output, "TestTarget \"TargetA\": hit for 10, health 90")) << r.output;
    EXPECT_TRUE(Has(r.output, "TestTarget \"TargetB\": hit for 10, health 90")) << r.output;
    EXPECT_FALSE(Has(r.output, "TargetFar")) << "out of the blast";
    EXPECT_TRUE(Has(r.output, "TestBlastEffect: player shell blast at")) << r.output;
    EXPECT_TRUE(Has(r.output, "TestBlastEffect: kit explosion at")) << r.output;
    EXPECT_TRUE(Has(r.output, "TestTarget \"Crate1\": hit for 10")) << r.output;
    EXPECT_TRUE(Has(r.output, "\"MainPlayer\" drove")) << r.output;
    EXPECT_FALSE(Has(r.output, "error: ")) << r.output;
}

}  // namespace
