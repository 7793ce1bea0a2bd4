// The program on broken level data and unusual runs: every failure exits non-zero and says
// what went wrong; every headless run ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

/// A copy of the shipped level data and a data folder, removed afterwards.
struct Sandbox {
    test_support::TempFolder folder{"tb-failures"};
    const fs::path& root = folder.path;
    fs::path assets = root / "assets";
    fs::path data = root / "data";

    Sandbox() {
        fs::create_directories(data);
        fs::copy(fs::path(std::getenv("TB_SOURCE_DIR")) / "assets", assets, fs::copy_options::recursive);
    }

    void Write(const std::string& rel, const std::string& text) const { std::ofstream(assets / rel) << text; }
    /// Cuts a file short, as a crashed editor or a failed copy would.
    void Truncate(const std::string& rel) const {
        fs::resize_file(assets / rel, fs::file_size(assets / rel) / 2);
    }
    ProgramRun Run(const std::string& args) const {
        return RunProgram(args + " --assets " + assets.string() + " --data-dir " + data.string());
    }
};

std::string ReportLine(const std::string& output) {
    auto at = output.find("{\"mission\"");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(ProgramFailures, ANumberTooLargeIsOneLineWithFileObjectAndFieldAndNeverAnAbort) {
    Sandbox box;
    box.Write("build.json", R"({"scenes": ["Splash", "Menu", "MainMission"], "zoom": 1e999})");
    for (const char* args : {"--validate", "--headless --frames 5"}) {
        auto r = box.Run(args);
        EXPECT_EQ(r.code, 1) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("build.json, field \"zoom\": number 1e999 is too large"), std::string::npos)
            << args << "\n" << r.output;
        EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
    }
}

struct CutShort {
    const char* file;
    const char* args;
};

class LevelDataCutShort : public ::testing::TestWithParam<CutShort> {};

// Before, a mission with a broken template ran without enemies and reported "cleared"; one
// with a broken scene ran an empty scene for ever.
TEST_P(LevelDataCutShort, StopsTheRunWithAnErrorReport) {
    Sandbox box;
    box.Truncate(GetParam().file);
    auto r = box.Run(GetParam().args);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(fs::path(GetParam().file).filename().string()), std::string::npos) << r.output;
    EXPECT_NE(ReportLine(r.output).find("\"result\": \"error\""), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LevelDataCutShort,
    ::testing::Values(CutShort{"templates/Mission1Enemies.json", "--headless --mission 1 --max-seconds 60 --report json"},
                      CutShort{"scenes/MainMission.json", "--headless --mission 1 --autoplay --report json"},
                      // the menu's start button loads the broken scene in the middle of the run
                      CutShort{"scenes/MainMission.json", "--headless --autoplay --report json"}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(ProgramFailures, AHeadlessMissionWithoutThePilotEndsOnItsEndPanel) {
    Sandbox box;
    box.Write("templates/Mission1Enemies.json", R"({"name": "Mission1Enemies"})");  // nothing to destroy: cleared
    // the clear freezes game time at about 2 s; before, the run waited for 600 s of game time for ever
    auto r = box.Run("--headless --mission 1 --max-seconds 600 --report json");
    EXPECT_EQ(r.code, 0) << r.output;
    std::string report = ReportLine(r.output);
    EXPECT_NE(report.find("\"result\": \"cleared\""), std::string::npos) << r.output;
    auto seconds = report.find("\"seconds\": ");
    ASSERT_NE(seconds, std::string::npos) << r.output;
    EXPECT_LT(std::stod(report.substr(seconds + 11)), 10.0) << report;
}

TEST(ProgramFailures, AFailurePanelWithoutTheFailureFlagAlsoEndsAHeadlessRun) {
    Sandbox box;
    // the failure ending that level data may bind shows the panel and sets no flag; here the panel is up from the start
    std::string scene;
    {
        std::ifstream in(box.assets / "scenes/MainMission.json");
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string hidden = "\"name\": \"FailPanel\",\n          \"active\": false";
    auto at = scene.find(hidden);
    ASSERT_NE(at, std::string::npos) << "the fixture needs the shipped FailPanel";
    scene.replace(at, hidden.size(), "\"name\": \"FailPanel\",\n          \"active\": true");
    box.Write("scenes/MainMission.json", scene);
    auto r = box.Run("--headless --mission 1 --max-seconds 600 --report json");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("stopped after 1 frames"), std::string::npos) << r.output;
}

TEST(ProgramFailures, AScreenshotIntoAMissingFolderFails) {
    Sandbox box;
    auto r = box.Run("--headless --scene RenderTest --frames 1 --screenshot " + (box.root / "nowhere/shot.png").string());
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("nowhere"), std::string::npos) << r.output;
}

// Without an OpenGL driver a headless screenshot run still plays its frames: it warns that
// nothing can be drawn and fails for the missing picture alone, not as a window that did not open.
TEST(ProgramFailures, AScreenshotRunWithoutOpenGLWarnsAndFailsForThePictureAlone) {
    Sandbox box;
    ::setenv("LIBGL_DRIVERS_PATH", (box.root / "no-drivers").c_str(), 1);  // Mesa finds no driver
    auto r = box.Run("--headless --scene RenderTest --frames 1 --screenshot " + (box.root / "shot.png").string());
    ::unsetenv("LIBGL_DRIVERS_PATH");
    if (fs::exists(box.root / "shot.png")) GTEST_SKIP() << "this OpenGL does not go by LIBGL_DRIVERS_PATH";
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("no OpenGL available"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stopped after 1 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("was not written"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("cannot open the game window"), std::string::npos) << r.output;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Directories where the store's temporary file and the log file belong: neither can be written,
// as in a read-only folder (which root would still write) or on a full disk.
TEST(ProgramFailures, AnUnwritableStoreAndLogAreEachSaidOnceAndTheGamePlaysOn) {
    Sandbox box;
    fs::create_directory(box.data / "preferences.txt.tmp");
    fs::create_directory(box.data / "tankbattle.log");
    box.Write("templates/Mission1Enemies.json", R"({"name": "Mission1Enemies"})");
    auto r = box.Run("--headless --mission 1 --max-seconds 60 --report json");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(ReportLine(r.output).find("\"result\": \"cleared\""), std::string::npos) << r.output;
    EXPECT_EQ(Count(r.output, "Could not save preferences"), 1u) << r.output;
    EXPECT_EQ(Count(r.output, "cannot write the log file"), 1u) << r.output;
}

TEST(ProgramRuns, SeveralMissionsInARowEachPlayToTheirEnd) {
    Sandbox box;
    // nothing to destroy in missions 10 and 1: each is cleared two seconds after its start
    box.Write("templates/Mission10Enemies.json", R"({"name": "Mission10Enemies"})");
    box.Write("templates/Mission1Enemies.json", R"({"name": "Mission1Enemies"})");
    auto r = box.Run("--headless --autoplay --mission 10 --missions 2 --max-seconds 3000 --report json");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("mission run 1 of 2: mission 10 cleared"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("mission run 2 of 2: mission 1 cleared"), std::string::npos) << "after the last, the first:\n" << r.output;
    EXPECT_NE(ReportLine(r.output).find("\"mission\": 1, \"result\": \"cleared\""), std::string::npos) << r.output;
}

}  // namespace
