/*
 * Checks how the data and cache folders are picked and how the data folder is made. The choosing
 * functions take the override, the XDG value and the home folder as plain arguments, so the tables
 * need not touch the environment or the disk. The DataFolder tests then work on a real temporary
 * folder, where a failure must come back in the result's error.
 */
#include "platform/prefs/data_folder.h"

#include <gtest/gtest.h>

#include "tests/prefs/file_bytes.h"

namespace {

struct ChoiceCase {
    // "" means that no override was given.
    const char* overrideDir;
    const char* xdg;  // $XDG_DATA_HOME, or $XDG_CACHE_HOME for the cache folder
    // May be nullptr or "", and both count as no home folder.
    const char* home;
    const char* expected;  // "" when no folder can be named
};

class DataFolderChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DataFolderChoice, FollowsOverrideThenXdgThenHome) {
    const ChoiceCase& c = GetParam();
    eng::DataFolderResult result = eng::ChooseDataFolder(c.overrideDir, c.xdg, c.home);
    EXPECT_EQ(result.path, c.expected);
    // The std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    EXPECT_EQ(result.ok(), std::string(c.expected) != "") << result.error;
}

// A relative XDG value is passed over like an unset or empty one: "relative/xdg" with home
// "/home/u" gives "/home/u/.local/share/tankbattle". The override is used as it stands, without
// "tankbattle" added.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoice,
    ::testing::Values(ChoiceCase{"/saves", "/xdg", "/home/u", "/saves"},
                      ChoiceCase{"", "/xdg", "/home/u", "/xdg/tankbattle"},
                      ChoiceCase{"", nullptr, "/home/u", "/home/u/.local/share/tankbattle"},
                      ChoiceCase{"", "", "/home/u", "/home/u/.local/share/tankbattle"},
                      ChoiceCase{"", "relative/xdg", "/home/u", "/home/u/.local/share/tankbattle"},
                      ChoiceCase{"", nullptr, nullptr, ""}, ChoiceCase{"", nullptr, "", ""}));

TEST(CacheFolder, FollowsOverrideThenXdgThenHome) {
    // Unlike the data folder, an override gets a subfolder here: "/saves" becomes "/saves/cache".
    const ChoiceCase cases[] = {{"/saves", "/xdg", "/home/u", "/saves/cache"},
                                {"", "/xdg", "/home/u", "/xdg/tankbattle"},
                                {"", "relative/xdg", "/home/u", "/home/u/.cache/tankbattle"},
                                {"", nullptr, "/home/u", "/home/u/.cache/tankbattle"},
                                {"", nullptr, nullptr, ""}};
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(eng::ChooseCacheFolder(c.overrideDir, c.xdg, c.home), c.expected) << c.expected;
}

TEST(DataFolder, CreatesTheMissingFolderWithItsParents) {
    test_support::TempFolder temp{"tb-prefs"};
    // Neither "a" nor "b" exists yet, so three levels have to be made.
    std::string wanted = temp.File("a/b/tankbattle");
    eng::DataFolderResult result = eng::DataFolder(wanted);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.path, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolder, AFileInTheWayIsAnError) {
    test_support::TempFolder temp{"tb-prefs"};
    std::string wanted = temp.File("taken");
    // A plain file now holds the name, so no folder can be created there.
    WriteFileBytes(wanted, "x");
    eng::DataFolderResult result = eng::DataFolder(wanted);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(wanted), std::string::npos) << result.error;
}

}  // namespace
