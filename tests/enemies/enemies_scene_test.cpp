// The EnemiesTest scene through the real program: it runs with every kind and prop at once,
// and the pilot clears each kind's own mission of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program headless through RunProgram and judges it by its exit code and by the text
// it prints. Each test first makes its own ProgramFolder and passes the path as --data-dir. The
// folder goes when the test's scope ends, also after a failed assertion. The parameterised test
// plays one mission per KindCase on autopilot and looks for the cleared result in the JSON report.
struct ProgramFolder {
    fs::path path = fs::temp_directory_path() / ("enemies_scene_" + std::to_string(::getpid()));
    ~ProgramFolder() {
        // With an error_code, remove_all does not throw on a filesystem error; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(EnemiesTestScene, RunsTwentySecondsWithEveryKindAndPropWithoutAnError) {
    ProgramFolder data;
    // 1200 frames make the twenty seconds of the test's name at 60 frames a second.
    ProgramRun r = RunProgram("--headless --scene EnemiesTest --frames 1200 --data-dir " + data.path.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
}

struct KindCase {
    const char* kind;
    int mission;  ///< the scene's mission holding only that kind
};

class EnemiesTestSceneKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EnemiesTestSceneKind, ThePilotDestroysEveryEnemyOfTheContainer) {
    ProgramFolder data;
    ProgramRun r = RunProgram("--headless --scene EnemiesTest --mission " + std::to_string(GetParam().mission) +
                              " --autoplay --max-seconds 120 --report json --data-dir " + data.path.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("\"result\": \"cleared\""), std::string::npos) << r.output;
}
INSTANTIATE_TEST_SUITE_P(Kinds, EnemiesTestSceneKind,
                         ::testing::Values(KindCase{"AITank", 2}, KindCase{"Bunker", 3}, KindCase{"Soldiers", 4},
                                           KindCase{"Helicopter", 5}, KindCase{"Jet", 6}, KindCase{"Truck", 7},
                                           KindCase{"All", 1}),
                         [](const auto& p) { return std::string(p.param.kind); });

}  // namespace
