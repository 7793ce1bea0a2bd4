// The store under process death and write failures. Children are forked so that
// they can die for real; the parent then reopens the file as the next run would.
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/random.h"
#include "platform/prefs/preferences.h"
#include "tests/prefs/file_bytes.h"

namespace {

using eng::PreferencesStore;

/// Runs `body` in a child process and returns its wait status.
int RunInChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

/// Limits the size of files this process may write, so that writing past it fails.
void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

class PreferencesCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.StartCapture();
        PreferencesStore store(file, log);
        store.SetInt("Coins", 5);
        ASSERT_TRUE(store.Flush());
        flushedBytes = ReadFileBytes(file);
    }

    test_support::TempFolder folder{"tb-prefs"};
    std::string file = folder.File("preferences.txt");
    std::string flushedBytes;
    eng::Logger log;
    const std::string bigText = std::string(8000, 'x');  // larger than the file-size limit below
};

enum class Death { ExitWithoutCleanUp, KilledBySignal };

class KilledProcessTest : public PreferencesCrashTest, public ::testing::WithParamInterface<Death> {};

TEST_P(KilledProcessTest, TheNextRunSeesExactlyTheFlushedContent) {
    int status = RunInChild([&] {
        eng::Logger childLog;
        childLog.StartCapture();
        PreferencesStore store(file, childLog);
        store.SetInt("Coins", 120);
        store.SetString("PlayerName", "Anna");
        store.Flush();
        store.SetInt("Coins", 999);  // never flushed
        store.SetString("PlayerName", "Bob");
        store.SetInt("Unflushed", 1);
        if (GetParam() == Death::KilledBySignal) std::raise(SIGKILL);
        ::_exit(0);  // no destructor runs either way
    });
    if (GetParam() == Death::KilledBySignal) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
    }

    PreferencesStore store(file, log);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Coins", "PlayerName"}));
    EXPECT_EQ(store.GetInt("Coins"), 120);
    EXPECT_EQ(store.GetString("PlayerName"), "Anna");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"preferences.txt"});
}

INSTANTIATE_TEST_SUITE_P(Deaths, KilledProcessTest,
                         ::testing::Values(Death::ExitWithoutCleanUp, Death::KilledBySignal),
                         [](const auto& test) {
                             return test.param == Death::KilledBySignal ? "SIGKILL" : "exit";
                         });

TEST_F(PreferencesCrashTest, DyingInTheMiddleOfAFlushLeavesTheOldFile) {
    int status = RunInChild([&] {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        LimitFileSize(1024);  // the kernel kills the process with SIGXFSZ mid-write
        eng::Logger childLog;
        childLog.StartCapture();
        PreferencesStore store(file, childLog);
        store.SetString("Big", bigText);
        store.Flush();
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;

    EXPECT_EQ(ReadFileBytes(file), flushedBytes);
    PreferencesStore store(file, log);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Coins"});
    EXPECT_TRUE(log.Captured().empty());  // the half-written temporary file is not the store
    store.SetInt("Coins", 6);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"preferences.txt"});
}

TEST_F(PreferencesCrashTest, AFailedWriteNeverReplacesTheFileAndTheWritesStayPending) {
    PreferencesStore store(file, log);
    store.SetString("Big", bigText);

    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // writing past the limit now fails with EFBIG
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    LimitFileSize(1024);
    const bool flushed = store.Flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(ReadFileBytes(file), flushedBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"preferences.txt"});
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("Could not save preferences to " + file), std::string::npos)
        << log.Captured()[0];

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferencesStore(file, log).GetString("Big"), bigText);
}

/// The text that goes with counter value n, so that a torn write would show.
std::string TextFor(int32_t n) { return "flush " + std::to_string(n) + std::string(static_cast<size_t>(n % 200), '#'); }

// A child writes and flushes in a loop, telling the parent each value that reached the disk;
// the parent kills it at a random moment (seeded, so a failure can be repeated), then opens the
// store as the next run would: never damaged, and holding at least the last flushed value.
TEST_F(PreferencesCrashTest, AThousandKillsAtRandomMomentsNeverLoseAFlushedWrite) {
    constexpr int kKills = 1000;
    std::mt19937 rng(20261224);
    int32_t expected = 5;  // the fixture flushed Coins = 5
    int killedMidFlush = 0;  // the kill left a new temporary file behind
    for (int kill = 0; kill < kKills; ++kill) {
        const bool tempBefore = ::access((file + ".tmp").c_str(), F_OK) == 0;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        std::fflush(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            eng::Logger childLog;
            childLog.StartCapture();
            PreferencesStore store(file, childLog);
            for (int32_t n = store.GetInt("Coins") + 1;; ++n) {
                store.SetInt("Coins", n);
                store.SetString("Text", TextFor(n));
                if (!store.Flush()) ::_exit(3);
                if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(eng::UniformInt(rng, 0, 6000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child ended by itself, status " << status;
        int32_t n = 0;
        while (::read(pipeFds[0], &n, sizeof n) == sizeof n) expected = n;
        ::close(pipeFds[0]);
        if (!tempBefore && ::access((file + ".tmp").c_str(), F_OK) == 0) ++killedMidFlush;

        PreferencesStore store(file, log);
        ASSERT_TRUE(log.Captured().empty()) << "kill " << kill << ": " << log.Captured()[0];
        const int32_t coins = store.GetInt("Coins");
        // the flush after the last report may have finished too
        ASSERT_TRUE(coins == expected || coins == expected + 1) << "kill " << kill << ": " << coins << " after " << expected;
        if (coins > 5) {
            ASSERT_EQ(store.GetString("Text"), TextFor(coins)) << "kill " << kill;
        }
        expected = coins;
    }
    EXPECT_GT(expected, 5) << "the children flushed something";
    RecordProperty("flushed_values", expected - 5);
    RecordProperty("killed_mid_flush", killedMidFlush);
    for (const auto& name : folder.Entries())
        EXPECT_TRUE(name == "preferences.txt" || name == "preferences.txt.tmp") << name;
}

}  // namespace
