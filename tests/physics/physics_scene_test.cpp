// The PhysicsTest scene in the real program: the tank settles, shells blast their targets.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int code = -1;
    std::string output;
};

ProgramRun Program(const std::string& args) {
    ProgramRun r;
    FILE* p = popen((std::string(TB_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PhysicsTestScene, TankSettlesAndTheShellsBlastTheirTargets) {
    fs::path data = fs::temp_directory_path() / ("physics_scene_" + std::to_string(::getpid()));
    ProgramRun r = Program("--headless --scene PhysicsTest --frames 600 --dt 0.02 --data-dir " + data.string());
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
