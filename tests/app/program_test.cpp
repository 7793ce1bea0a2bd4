// Runs the real program: exit codes, validation of level data, a headless run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>


#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test hands a command line to RunProgram and judges the run by its exit code, its captured
// output and sometimes a file it left behind. Runs that play get a temporary data folder of their
// own, so saves from one test cannot change another; only the unlocking test starts two runs on
// one folder, on purpose. Level data comes from the source tree named by TB_SOURCE_DIR, which must
// be set because its value goes straight into a path. Tests that break level data work on a copy
// of it.
fs::path ShippedAssets() { return fs::path(std::getenv("TB_SOURCE_DIR")) / "assets"; }

TEST(Program, HelpVersionAndBadFlags) {
    EXPECT_EQ(RunProgram("--version").code, 0);
    EXPECT_NE(RunProgram("--help").output.find("--validate"), std::string::npos);
    auto bad = RunProgram("--frames lots");
    // Exit code 2 stands for a command line that cannot be used, such as a bad number, an unknown
    // flag or an unknown scene; a mission that runs out of time exits with 1.
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
    EXPECT_EQ(RunProgram("--wat").code, 2);
}

TEST(Program, ValidatesTheShippedLevelData) {
    auto r = RunProgram("--validate");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST(Program, ValidateNamesTheFileAndFieldOfABrokenCopy) {
    test_support::TempFolder dir{"tb-validate"};
    fs::copy(ShippedAssets(), dir.path / "assets", fs::copy_options::recursive);
    {
        // This JSON is well formed and only the template reference is wrong, so validation has to
        // look beyond syntax. The unnamed stream closes at the end of the statement, which puts
        // the text on disk before the program starts.
        std::ofstream(dir.path / "assets/templates/Marker.json")
            << R"({"name": "Marker", "components": [{"type": "MomentLogger", "spawn": "@NoSuchTemplate"}]})";
    }
    auto r = RunProgram("--validate --assets " + (dir.path / "assets").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("Marker.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("field \"spawn\""), std::string::npos) << r.output;

    {
        std::ofstream(dir.path / "assets/scenes/EngineTest.json") << R"({"objects": [{"name": "Game)";
    }
    r = RunProgram("--validate --assets " + (dir.path / "assets").string());
    // Marker.json is still broken here, so the exit code alone would not show that the second
    // fault was noticed; the check for EngineTest.json does.
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find("EngineTest.json"), std::string::npos) << r.output;
}

TEST(Program, HeadlessRunLogsTheMomentsInOrder) {
    test_support::TempFolder data{"tb-data"};
    // 120 frames of 1/60 s make about 2 s of game time, enough for the routine that waits 0.5 s.
    // The fixed step keeps the frame numbers in the expected messages the same on every machine.
    auto r = RunProgram("--headless --frames 120 --dt 0.0166667 --scene EngineTest --data-dir " + data.path.string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::vector<std::string> order = {
        "manager create", "manager enable", "manager start", "manager frame (frame 0)", "manager late frame (frame 0)",
        "manager gui (frame 0)", "manager fixed step (frame 1)", "manager routine after one frame (frame 1)",
        "manager routine at end of frame (frame 1)", "manager scheduled call", "manager routine after 0.5 s",
        "marker destroy", "stopped after 120 frames"};
    // Each search starts where the previous message was found. Other log lines may lie in between,
    // but a message that appears only earlier counts as missing.
    size_t at = 0;
    for (auto& line : order) {
        size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing or out of order in:\n" << r.output;
        at = found;
    }
    EXPECT_TRUE(fs::exists(data.path / "tankbattle.log"));
}

TEST(Program, UnknownSceneIsAnError) {
    test_support::TempFolder data{"tb-data2"};
    auto r = RunProgram("--headless --frames 1 --scene Nowhere --data-dir " + data.path.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("Nowhere"), std::string::npos);
}

}  // namespace

namespace {

TEST(Program, PilotClearsMissionOne) {
    test_support::TempFolder data{"tb-pilot"};
    // The time limit turns a stuck pilot into a failed test instead of a run without end.
    auto r = RunProgram("--headless --mission 1 --autoplay --max-seconds 600 --report json --data-dir " +
                        data.path.string());
    EXPECT_EQ(r.code, 0) << r.output;
    auto at = r.output.find("{\"mission\"");
    ASSERT_NE(at, std::string::npos) << r.output;
    // Keeps the report's line only. If no line end follows, npos - at is a huge count and substr
    // stops at the end of the text.
    std::string report = r.output.substr(at, r.output.find('\n', at) - at);
    EXPECT_NE(report.find("\"mission\": 1,"), std::string::npos) << report;
    EXPECT_NE(report.find("\"result\": \"cleared\""), std::string::npos) << report;
    // The comma belongs to the check: without it 50 kills would match as well.
    EXPECT_NE(report.find("\"kills\": 5,"), std::string::npos) << report << " (mission 1 has five tanks)";
    auto coins = report.find("\"coins\": ");
    ASSERT_NE(coins, std::string::npos);
    // 9 is the length of the key with its colon and space, so stoi starts on the first digit and
    // stops at the first character that is not one.
    EXPECT_GE(std::stoi(report.substr(coins + 9)), 400) << report;
}

TEST(Program, SoakRunPlaysOnPastTheInterstitialAfterAClear) {
    // the fourth clear brings an interstitial over the next briefing; the pilot must close it
    test_support::TempFolder data{"tb-soak"};
    auto r = RunProgram("--headless --mission 1 --autoplay --missions 5 --max-seconds 1e7 --data-dir " +
                        data.path.string());
    EXPECT_NE(r.output.find("ADVERTISEMENT on screen"), std::string::npos) << r.output;
    for (int run = 1; run <= 5; ++run) {
        auto at = r.output.find("mission run " + std::to_string(run) + " of 5:");
        ASSERT_NE(at, std::string::npos) << r.output;
        std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        EXPECT_NE(line.find(" cleared "), std::string::npos) << line;
        // The leading comma and space keep a count such as 10 kills from matching.
        EXPECT_EQ(line.find(", 0 kills"), std::string::npos) << line;
    }
}

TEST(Program, PilotGoesFromTheLaunchSceneThroughTheMenuIntoMissionOne) {
    test_support::TempFolder data{"tb-launch"};
    // Without --mission the program begins at its launch scene, so the pilot has to get through
    // the menu by itself.
    auto r = RunProgram("--headless --autoplay --max-seconds 600 --report json --data-dir " + data.path.string());
    EXPECT_EQ(r.code, 0) << r.output;
    for (const char* scene : {"scene \"Splash\" loaded", "scene \"Menu\" loaded", "scene \"MainMission\" loaded"})
        EXPECT_NE(r.output.find(scene), std::string::npos) << scene << " in:\n" << r.output;
    EXPECT_NE(r.output.find("\"result\": \"cleared\""), std::string::npos) << r.output;
}

TEST(Program, AutoplayWalksTheFrontEndAndASecondRunFindsTheNextMissionUnlocked) {
    test_support::TempFolder data{"tb-flow"};
    // Both runs use these arguments and therefore the same data folder; the accepted consent and
    // the unlocked mission reach the second run through it.
    const std::string args = "--headless --autoplay --max-seconds 900 --report json --data-dir " + data.path.string();
    auto first = RunProgram(args);
    EXPECT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find("taps Canvas/Consent/Box/Accept"), std::string::npos) << first.output;
    auto report = first.output.find("{\"mission\": 1, \"result\": \"cleared\"");
    ASSERT_NE(report, std::string::npos) << first.output;
    // The menu also loads before the mission, so the search begins at the report to demand a later
    // load.
    EXPECT_NE(first.output.find("scene \"Menu\" loaded", report), std::string::npos) << "back on the menu";

    auto second = RunProgram(args + " --missions 2");
    EXPECT_EQ(second.code, 0) << second.output;
    EXPECT_EQ(second.output.find("Canvas/Consent"), std::string::npos) << "consent is asked once";
    EXPECT_NE(second.output.find("{\"mission\": 2, \"result\": \"cleared\""), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("{\"mission\": 3, \"result\": \"cleared\""), std::string::npos) << second.output;
}

TEST(Program, MissionRunThatRunsOutOfTimeReportsTimeout) {
    test_support::TempFolder data{"tb-timeout"};
    // No --autoplay here: nobody plays, and the 3 s limit is what ends the mission.
    auto r = RunProgram("--headless --mission 1 --max-seconds 3 --report json --data-dir " + data.path.string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("\"result\": \"timeout\""), std::string::npos) << r.output;
}

}  // namespace
