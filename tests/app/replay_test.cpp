// Replays: a recorded pilot run plays back to the same report; replay files are read strictly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>


#include "platform/input/input_recording.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Tests recordings from two sides: the program records a run and plays it back, and InputRecording
// is formatted and parsed directly. Playback is judged by comparing the one-line JSON report as
// text, so a difference in any reported value fails. For files that cannot be read, Parse returns
// false with a message that opens with the line number, and the program prints it after the file
// name and exits with 2. Each test that needs files makes its own Folder, whose data subfolder
// holds the saves.
struct Folder {
    test_support::TempFolder folder{"tb-replay"};
    // Refers into the member above, which must stay declared first so that it exists when this is
    // bound.
    const fs::path& path = folder.path;
    Folder() { fs::create_directories(path / "data"); }
};

// Gives the first report without its line end, or an empty string if there is none. Callers look
// for a result in it, so a run that printed no report fails there.
std::string ReportLine(const std::string& output) {
    auto at = output.find("{\"mission\"");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST(Replay, APilotRunPlaysBackToTheSameReportByteForByte) {
    Folder f;
    const std::string file = (f.path / "run.replay").string();
    // a seed other than the default, and saved coins from an earlier run, both carried by the file
    std::ofstream(f.path / "data/preferences.txt") << "tankbattle-preferences 1\nint \"Coins\" 250\n";
    auto recorded = RunProgram("--headless --mission 1 --autoplay --seed 777 --max-seconds 600 --report json --data-dir " +
                               (f.path / "data").string() + " --record " + file);
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    std::string report = ReportLine(recorded.output);
    ASSERT_NE(report.find("\"result\": \"cleared\""), std::string::npos) << recorded.output;
    // 750 is the 250 coins saved above plus 500 more, so a playback that started without the saved
    // coins would give a different report.
    ASSERT_NE(report.find("\"coins\": 750"), std::string::npos) << report;

    // Mission, seed and data folder are left out on purpose: playback must take all it needs from
    // the file.
    auto replayed = RunProgram("--headless --report json --replay " + file);
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_EQ(ReportLine(replayed.output), report);
    // the replay played on a copy of the recorded saves, never on the player's
    EXPECT_NE(std::ifstream(f.path / "data/preferences.txt").peek(), EOF);
    // A second playback shows that the first one neither altered the file nor left anything behind
    // that changes the result.
    auto again = RunProgram("--headless --report json --replay " + file);
    EXPECT_EQ(ReportLine(again.output), report);
}

TEST(Replay, MaxSecondsStopsARunFrozenInAPause) {
    Folder f;
    const std::string file = (f.path / "pause.replay").string();
    eng::InputRecording r;
    r.seed = 1;
    r.dt = 1.0f / 60;
    r.mission = 1;
    // At 60 frames a second this is more than four hours, so the end of the recording cannot be
    // what stops the run.
    r.frames = 1000000;  // far longer than --max-seconds
    // Frame 30 at 1/60 s is 0.5 s of game time, the value the report must show. The 3 s limit
    // therefore has to count time that goes on during the pause.
    r.events.push_back({30, eng::InputEvent::Kind::KeyPress, 37 /* Escape */, 0, 0, "", false});
    ASSERT_EQ(eng::SaveRecording(r, file), "");
    auto run = RunProgram("--headless --max-seconds 3 --report json --replay " + file);
    EXPECT_EQ(run.code, 1) << run.output;
    std::string report = ReportLine(run.output);
    EXPECT_NE(report.find("\"result\": \"timeout\""), std::string::npos) << run.output;
    EXPECT_NE(report.find("\"seconds\": 0.5"), std::string::npos) << "game time stood still from the pause on: " << report;
}

TEST(ReplayFile, EveryEventKindReadsBackExactly) {
    eng::InputRecording r;
    r.seed = 4294967295u;
    // Neither this nor 1/60 is exact in binary, and the check below uses plain equality, so the
    // text form must keep every bit of a float.
    r.dt = 0.0166667f;
    r.mission = 10;
    r.scene = "Menu";
    r.frames = 9;
    // 25 characters up to and including the line end, plus two raw bytes, make 27. Saves may hold
    // bytes that are not printable text, and these must survive a format made of lines.
    r.preferences = std::string("tankbattle-preferences 1\n\x01\xff", 27);
    using K = eng::InputEvent::Kind;
    // Frames may repeat but not go back, and the last event sits on frame 9, equal to r.frames,
    // which is still allowed. The text event carries quotes, a two-byte character and a line end,
    // which would split its line if written as it is.
    r.events = {{0, K::TouchDown, 3, 10.5f, -2.25f, "", false}, {0, K::TouchMove, 3, 1e-7f, 3e8f, "", false},
                {1, K::TouchUp, 3, 0, 0, "", false},          {1, K::KeyDown, 5, 0, 0, "", false},
                {2, K::KeyUp, 5, 0, 0, "", false},            {2, K::KeyPress, 41, 0, 0, "", false},
                {3, K::MouseMove, 0, 640, 360, "", false},    {3, K::MouseButton, 2, 0, 0, "", true},
                {4, K::Scroll, 0, -1.5f, 0, "", false},       {5, K::Axis, 0, 0.333333f, 0, "Vertical", false},
                {6, K::Text, 0, 0, 0, "Anna \"T\" \xc3\xa9\n", false}, {7, K::PadButton, 14, 0, 0, "", false},
                {8, K::PadAxis, 5, -0.75f, 0, "", false},     {9, K::Camera, 0, 181.25f, -12.125f, "", false}};
    eng::InputRecording back;
    std::string error;
    ASSERT_TRUE(eng::InputRecording::Parse(r.Format(), back, error)) << error;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.dt, r.dt);
    EXPECT_EQ(back.mission, r.mission);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.preferences, r.preferences);
    EXPECT_EQ(back.events, r.events);
}

TEST(ReplayFile, ABrokenFileNamesItsLine) {
    const std::string head = "tankbattle-replay 1\nseed 1\ndt 0x1p-6\nmission 1\nscene -\nframes 100\nprefs -\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1"},
        {"tankbattle-replay 2\n", "line 1: not a tankbattle replay"},
        {"tankbattle-replay 1\nseed -1\n", "line 2: bad value for seed"},
        {"tankbattle-replay 1\nseed 1\ndt 0\n", "line 3: bad value for dt"},
        {head.substr(0, head.size() - 8), "line 7: the file ends inside its header"},
        {head + "5 key-press 200\n", "line 8: key-press: expected a key number"},
        {head + "5 axis Vertical nan\n", "line 8: axis"},
        {head + "5 touch-down 1 1e999 2\n", "line 8: touch-down"},
        {head + "6 key-up 3\n5 key-down 3\n", "line 9: the frame must be"},
        {head + "101 key-up 3\n", "line 8: the frame must be"},
        {head + "5 warp 1\n", "line 8: unknown event \"warp\""},
        {head + "5 text 4g\n", "line 8: text"},
        {head + "5 key-up 3", "line 8: the last line has no line end"},
    };
    for (const auto& [text, expected] : cases) {
        eng::InputRecording r;
        std::string error;
        EXPECT_FALSE(eng::InputRecording::Parse(text, r, error)) << text;
        // rfind with position 0 can match only at the start, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << "for:\n" << text << "\ngot: " << error;
    }
    Folder f;
    // The parser's message has to reach the user with the file name in front, which only a run of
    // the program can show.
    std::ofstream(f.path / "bad.replay") << head << "5 warp 1\n";
    auto run = RunProgram("--headless --replay " + (f.path / "bad.replay").string());
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("bad.replay: line 8"), std::string::npos) << run.output;
}

}  // namespace
