/*
 * Checks that the game's shared record has its expected start values and that ResetForTests brings
 * them back after changes. Both tests compare against the one list in ExpectProcessStartValues.
 * The fields are static and outlive a test, so the fixture resets them after each one.
 */
#include "state/main_game_info.h"

#include <gtest/gtest.h>

namespace {

using GlobalInfo::MainGameInfo;

// A field added to the record needs a line here and a changed value in the reset test; otherwise a
// reset that forgets it goes unnoticed.
void ExpectProcessStartValues() {
    EXPECT_FALSE(MainGameInfo::levelFailed);
    EXPECT_FALSE(MainGameInfo::levelCompleted);
    EXPECT_EQ(MainGameInfo::maxLevelIndex, 0);
    EXPECT_FALSE(MainGameInfo::readyToShotFlag);
    EXPECT_FALSE(MainGameInfo::specialCam);
    EXPECT_FALSE(MainGameInfo::autoAim);
    EXPECT_FALSE(MainGameInfo::pauseFlag);
    EXPECT_EQ(MainGameInfo::spd, 0.0f);
    EXPECT_EQ(MainGameInfo::str, 0.0f);
    EXPECT_EQ(MainGameInfo::health, 100.0f);
    EXPECT_EQ(MainGameInfo::enemyProgress, 0.0f);
    EXPECT_EQ(MainGameInfo::crossHair_Pos, eng::Vec2(0, 0));
    EXPECT_FALSE(MainGameInfo::aimReady);
    EXPECT_EQ(MainGameInfo::currentMission, 0);
    EXPECT_EQ(MainGameInfo::distanceToTarget, 0);
    EXPECT_TRUE(MainGameInfo::soundFlag);
    EXPECT_TRUE(MainGameInfo::musicFlag);
    EXPECT_FALSE(MainGameInfo::miniMapFlag);
    EXPECT_FALSE(MainGameInfo::tapFlag);
    EXPECT_FALSE(MainGameInfo::patriotFlag);
}

// Tests that change the record put it back, so every test starts from process-start values.
class MainGameInfoTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so one broken test does not pass its values on to the
    // next.
    void TearDown() override { MainGameInfo::ResetForTests(); }
};

TEST_F(MainGameInfoTest, StartsWithFullHealthSoundOnAndEverythingElseZero) { ExpectProcessStartValues(); }

TEST_F(MainGameInfoTest, ResetForTestsRestoresEveryField) {
    // Each field gets a value unlike its start value: most flags go true, but sound and music
    // start true and so go false. A field the reset misses then shows up as a mismatch.
    MainGameInfo::levelFailed = MainGameInfo::levelCompleted = MainGameInfo::readyToShotFlag = true;
    MainGameInfo::specialCam = MainGameInfo::autoAim = MainGameInfo::pauseFlag = MainGameInfo::aimReady = true;
    MainGameInfo::miniMapFlag = MainGameInfo::tapFlag = MainGameInfo::patriotFlag = true;
    MainGameInfo::soundFlag = MainGameInfo::musicFlag = false;
    MainGameInfo::maxLevelIndex = 7;
    MainGameInfo::spd = MainGameInfo::str = 1;
    MainGameInfo::health = -5;
    MainGameInfo::enemyProgress = 4;
    MainGameInfo::crossHair_Pos = eng::Vec2(640, 128);
    MainGameInfo::currentMission = 10;
    MainGameInfo::distanceToTarget = 33;

    MainGameInfo::ResetForTests();
    ExpectProcessStartValues();
}

}  // namespace
