// The log file: rotation at its size cap, and a file that cannot be written.
#include "platform/core/log.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The file path is built from root, so root must stay declared first; members are initialised in
// that order.
struct LogFolder {
    fs::path root = fs::temp_directory_path() / ("tb_log_" + std::to_string(::getpid()));
    std::string file = (root / "tankbattle.log").string();
    LogFolder() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~LogFolder() { fs::remove_all(root); }
};

TEST(LogFile, RotatesAtItsCapAndKeepsTheOneBefore) {
    LogFolder folder;
    const std::string line(99, 'x');  // 100 bytes with the newline
    // One run writes about 1000 bytes, half the cap, so rotation happens only if a new logger
    // counts what earlier runs left in the file.
    for (int run = 0; run < 30; ++run) {  // thirty runs of ten lines each
        eng::Logger log;
        log.SetEchoToStderr(false);
        ASSERT_TRUE(log.AttachFile(folder.file, 2000));
        for (int i = 0; i < 10; ++i) log.Info("{}", line);
    }
    EXPECT_LE(fs::file_size(folder.file), 2000u);
    EXPECT_LE(fs::file_size(folder.file + ".1"), 2000u);
    EXPECT_GE(fs::file_size(folder.file) + fs::file_size(folder.file + ".1"), 2000u) << "the recent lines are kept";
    // Some 30000 bytes were written, yet just the current file and ".1" may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.root), fs::directory_iterator()), 2);
}

TEST(LogFile, AFileThatStopsTakingLinesIsSaidOnceOnStandardError) {
    eng::Logger log;
    // Attaching comes before the capture, because a failed assertion leaves the test at once and
    // would leave standard error captured.
    ASSERT_TRUE(log.AttachFile("/dev/full")) << "a device whose every write fails with ENOSPC";
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) log.Info("line {}", i);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "cannot write the log file /dev/full"), 1u) << err;
    EXPECT_EQ(Count(err, "line "), 5u) << "the lines still reach standard error:\n" << err;
}

}  // namespace
