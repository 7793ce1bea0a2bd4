// The saved difficulty and aim-assist settings: what they read when absent or damaged, what
// they survive, and the factors of each level.
#include "state/difficulty.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

class DifficultySettingsTest : public ::testing::Test {
protected:
    DifficultySettingsTest() {
        log_.StartCapture();
        Reopen();
    }
    // Imitates a restart: flushes, drops the old store, then reads the file afresh. The explicit
    // reset matters because the assignment alone would build the new store while the old one still
    // existed. On the first call there is no store yet.
    void Reopen() {
        if (store) store->Flush();
        store.reset();
        store = std::make_unique<eng::PreferencesStore>(folder_.File("preferences.txt"), log_);
    }

    test_support::TempFolder folder_{"tb-difficulty"};  // declared first: it outlives the store
    eng::Logger log_;
    std::unique_ptr<eng::PreferencesStore> store;
};

TEST(DifficultyScale, NormalIsExactlyOneAndTheOthersPullApart) {
    DifficultyScale normal = ScaleOf(DifficultyLevel::Normal);
    // Compared exactly, because a factor of 1 must leave the base values unchanged. On the other
    // levels damage moves against fire period and aim error: easy enemies hit for less, fire less
    // often and aim worse.
    EXPECT_EQ(normal.damage, 1.0f);
    EXPECT_EQ(normal.firePeriod, 1.0f);
    EXPECT_EQ(normal.aimError, 1.0f);
    DifficultyScale easy = ScaleOf(DifficultyLevel::Easy), hard = ScaleOf(DifficultyLevel::Hard);
    EXPECT_LT(easy.damage, 1);
    EXPECT_GT(easy.firePeriod, 1);
    EXPECT_GT(easy.aimError, 1);
    EXPECT_GT(hard.damage, 1);
    EXPECT_LT(hard.firePeriod, 1);
    EXPECT_LT(hard.aimError, 1);
}

TEST(DifficultyScale, NamesRoundTripAndOthersAreRefused) {
    for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Hard})
        EXPECT_EQ(ParseDifficulty(DifficultyName(level)), level);
    // Refused although the Hard level's own name parses above, so the spelling has to match in
    // case too.
    EXPECT_FALSE(ParseDifficulty("Hard"));
    EXPECT_FALSE(ParseDifficulty(""));
}

TEST_F(DifficultySettingsTest, DifficultyIsNormalUntilChosenAndSurvivesARestart) {
    EXPECT_EQ(SavedDifficulty(*store), DifficultyLevel::Normal);
    SaveDifficulty(*store, DifficultyLevel::Hard);
    Reopen();
    EXPECT_EQ(SavedDifficulty(*store), DifficultyLevel::Hard);
    // The values -1 and 3 lie just outside the three levels, and 1000 lies far out.
    for (int32_t damaged : {-1, 3, 1000}) {  // a hand-edited file plays normal
        store->SetInt(SavedKeys::Difficulty, damaged);
        EXPECT_EQ(SavedDifficulty(*store), DifficultyLevel::Normal) << damaged;
    }
}

TEST_F(DifficultySettingsTest, UnchosenAimAssistFollowsTouchAndAChoiceWins) {
    EXPECT_FALSE(AimAssistChosen(*store));
    // With nothing saved, the second argument tells whether touch is in use and decides between
    // Off and Low.
    EXPECT_EQ(EffectiveAimAssist(*store, false), AimAssistLevel::Off);
    EXPECT_EQ(EffectiveAimAssist(*store, true), AimAssistLevel::Low);

    SaveAimAssist(*store, AimAssistLevel::Off);  // chosen off: touch does not turn it on
    Reopen();
    EXPECT_TRUE(AimAssistChosen(*store));
    EXPECT_EQ(EffectiveAimAssist(*store, true), AimAssistLevel::Off);
    SaveAimAssist(*store, AimAssistLevel::High);
    EXPECT_EQ(EffectiveAimAssist(*store, false), AimAssistLevel::High);
    // Overwrites the saved High with a value outside the range. The reading goes back to the touch
    // rule, which gives Off here, and not to the earlier choice.
    store->SetInt(SavedKeys::AimAssist, 9);  // damaged: as if never chosen
    EXPECT_FALSE(AimAssistChosen(*store));
    EXPECT_EQ(EffectiveAimAssist(*store, false), AimAssistLevel::Off);
}

}  // namespace
