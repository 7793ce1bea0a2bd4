/*
 * Checks the rules for the values kept in the preferences file: first-run defaults, highest level,
 * coins, car colour and mute. Tests put raw numbers under the keys, call the helper and read the
 * store back. Where a value must last, they go through Reopen, which leaves only the file to read
 * from. Absent keys are tested apart from a stored 0 where the difference matters.
 */
#include "state/saved_keys.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using eng::PreferencesStore;

// A store in a fresh folder, reopened as the next run of the game would.
class SavedKeysTest : public ::testing::Test {
protected:
    SavedKeysTest() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tb-state-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        log_.StartCapture();
        Reopen();
    }
    ~SavedKeysTest() override {
        store.reset();
        std::filesystem::remove_all(folder_);
    }

    void Reopen() {
        // Flushing and destroying the old store first means the new one can learn values only from
        // the file.
        if (store) store->Flush();
        store.reset();
        store = std::make_unique<PreferencesStore>((folder_ / "preferences.txt").string(), log_);
    }

    std::filesystem::path folder_;
    eng::Logger log_;
    // Declared last so that it is destroyed before the logger it was given.
    std::unique_ptr<PreferencesStore> store;
};

// Eight single keys, then Ring0, Spoiler0 and Mirror0 for each number from 0 to 9: 8 + 30 = 38
// keys.
const std::vector<std::string> kFirstRunKeysInOrder = {
    "FirstRun", "LevelNum", "AmbientSound", "Sea", "Car0", "CarColor0", "CarColor1", "LevelXP",
    "0Ring0", "0Spoiler0", "0Mirror0", "1Ring0", "1Spoiler0", "1Mirror0", "2Ring0", "2Spoiler0", "2Mirror0",
    "3Ring0", "3Spoiler0", "3Mirror0", "4Ring0", "4Spoiler0", "4Mirror0", "5Ring0", "5Spoiler0", "5Mirror0",
    "6Ring0", "6Spoiler0", "6Mirror0", "7Ring0", "7Spoiler0", "7Mirror0", "8Ring0", "8Spoiler0", "8Mirror0",
    "9Ring0", "9Spoiler0", "9Mirror0"};

TEST_F(SavedKeysTest, FirstRunDefaultsAreWrittenOnceInTheirOrder) {
    std::vector<std::string> order;
    for (const auto& [key, value] : FirstRunDefaults()) order.push_back(key);
    EXPECT_EQ(order, kFirstRunKeysInOrder);

    WriteFirstRunDefaults(*store);
    Reopen();
    // Keys() gives the keys in sorted order, so the expected list is sorted on a copy. The written
    // order was checked above.
    std::vector<std::string> sorted = kFirstRunKeysInOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store->Keys(), sorted);  // nothing else was written
    const std::vector<std::pair<std::string, int32_t>> values = {
        {"FirstRun", 3}, {"LevelNum", 1}, {"AmbientSound", 3}, {"Sea", 3}, {"Car0", 5},
        {"CarColor0", 0}, {"CarColor1", 3}, {"LevelXP", 1}, {"0Ring0", 3}, {"3Spoiler0", 3}, {"9Mirror0", 3}};
    for (const auto& [key, value] : values) EXPECT_EQ(store->GetInt(key), value) << key;

    // The first call left FirstRun at 3, so the second must write nothing and keep these changed
    // values.
    store->SetInt("Sea", 7);
    store->SetInt("CarColor1", 1);
    WriteFirstRunDefaults(*store);
    EXPECT_EQ(store->GetInt("Sea"), 7);
    EXPECT_EQ(store->GetInt("CarColor1"), 1);
}

TEST_F(SavedKeysTest, FirstRunDefaultsAreWrittenWheneverFirstRunIsNotExactlyThree) {
    for (int32_t firstRun : {0, 2, 4, -3}) {
        // The round before left FirstRun at 3 and the other defaults in place; clearing them makes
        // each round independent.
        store->DeleteAll();
        store->SetInt("FirstRun", firstRun);
        store->SetInt("Sea", 7);
        WriteFirstRunDefaults(*store);
        EXPECT_EQ(store->GetInt("Sea"), 3) << "FirstRun " << firstRun;
        EXPECT_EQ(store->GetInt("FirstRun"), 3);
    }
}

struct MaxLevelCase {
    std::optional<int32_t> saved;  // nullopt: key absent
    int32_t currentMission;
    // nullopt: the key must still be absent afterwards.
    std::optional<int32_t> expected;
};

// SavedKeysTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RaiseMaxLevelTest : public SavedKeysTest, public ::testing::WithParamInterface<MaxLevelCase> {};

TEST_P(RaiseMaxLevelTest, RaisesButNeverLowers) {
    const MaxLevelCase& c = GetParam();
    if (c.saved) store->SetInt("MaxLevel", *c.saved);
    RaiseMaxLevel(*store, c.currentMission);
    Reopen();
    // GetInt reads 0 for an absent key, so only HasKey can tell "not written" from a stored 0.
    EXPECT_EQ(store->HasKey("MaxLevel"), c.expected.has_value());
    EXPECT_EQ(store->GetInt("MaxLevel"), c.expected.value_or(0));
}

// An absent key counts as 0. Mission 6 over a saved 5 gives 6, while 3 or 5 leaves the 5 alone,
// and mission 1 with no key writes 1.
INSTANTIATE_TEST_SUITE_P(Table, RaiseMaxLevelTest,
                         ::testing::Values(MaxLevelCase{5, 3, 5}, MaxLevelCase{5, 6, 6}, MaxLevelCase{5, 5, 5},
                                           MaxLevelCase{std::nullopt, 1, 1},
                                           MaxLevelCase{std::nullopt, 0, std::nullopt},  // 0 is not below 0
                                           MaxLevelCase{10, 9, 10}, MaxLevelCase{9, 10, 10}));

TEST_F(SavedKeysTest, MaxLevelIndexIsTheSavedMaxLevelClampedToZeroThroughTen) {
    EXPECT_EQ(MaxLevelIndexFromSaved(*store), 0);  // absent
    const std::vector<std::pair<int32_t, int32_t>> table = {
        {INT32_MIN, 0}, {-1, 0}, {0, 0}, {5, 5}, {10, 10}, {11, 10}, {99, 10}, {INT32_MAX, 10}};
    for (const auto& [saved, index] : table) {
        store->SetInt("MaxLevel", saved);
        EXPECT_EQ(MaxLevelIndexFromSaved(*store), index) << "MaxLevel " << saved;
    }
}

TEST_F(SavedKeysTest, CoinAwardsAddUpAcrossRestarts) {
    EXPECT_EQ(AwardCoins(*store, 100), 100);
    EXPECT_EQ(AwardCoins(*store, 50), 150);
    Reopen();
    EXPECT_EQ(AwardCoins(*store, 10), 160);
    Reopen();
    EXPECT_EQ(store->GetInt("Coins"), 160);
}

TEST_F(SavedKeysTest, CoinBalanceStopsAtTheLimitInsteadOfTurningNegative) {
    // 5000 below the limit plus 14000 would pass it by 9000, so both the returned and the stored
    // balance stop at INT32_MAX.
    store->SetInt("Coins", INT32_MAX - 5000);
    EXPECT_EQ(AwardCoins(*store, 14000), INT32_MAX);
    EXPECT_EQ(store->GetInt("Coins"), INT32_MAX);
}

TEST_F(SavedKeysTest, CarColorKeyFollowsCarId) {
    // An absent CarID reads as 0. The number is appended without a range check, so -1 gives
    // "CarColor-1".
    EXPECT_EQ(SelectedCarColorKey(*store), "CarColor0");  // CarID absent
    for (const auto& [carId, key] : std::vector<std::pair<int32_t, std::string>>{
             {0, "CarColor0"}, {3, "CarColor3"}, {12, "CarColor12"}, {-1, "CarColor-1"}}) {
        store->SetInt("CarID", carId);
        EXPECT_EQ(SelectedCarColorKey(*store), key);
    }
}

TEST_F(SavedKeysTest, SoundMutesOnlyWhenNonZero) {
    EXPECT_FALSE(IsMuted(*store));  // absent
    // Any value but 0 mutes, negative ones included, so a test for exactly 1 would fail on 2 and
    // -1.
    const std::vector<std::pair<int32_t, bool>> table = {{0, false}, {1, true}, {2, true}, {-1, true}};
    for (const auto& [sound, muted] : table) {
        store->SetInt("Sound", sound);
        EXPECT_EQ(IsMuted(*store), muted) << "Sound " << sound;
    }
}

}  // namespace
