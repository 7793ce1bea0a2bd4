// The stand-in target leaves its enemy container once its hit points fall below 0.
#include <gtest/gtest.h>

#include "mission/training_target.h"
#include "state/main_game_info.h"
#include "tests/support/test_world.h"

using GlobalInfo::MainGameInfo;

namespace {

TEST(TrainingTarget, GoesOnlyBelowZeroAndCountsOnce) {
    MainGameInfo::ResetForTests();
    test_support::TestWorld world;
    eng::Engine& e = world.engine;
    auto* enemies = e.CreateObject("Enemies");
    eng::Ref<eng::GameObject> target = e.CreateObject("Target", enemies);
    target->AddComponent<TrainingTarget>()->hitPoints = 30;
    MainGameInfo::enemyProgress = 1;
    e.Tick(0.02f);

    for (int i = 0; i < 3; ++i) target->SendMessage("OnDamage", 10.0f);
    e.Tick(0.02f);
    EXPECT_TRUE(target) << "0 hit points left is not below 0";

    target->SendMessage("OnDamage", 10.0f);
    target->SendMessage("OnDamage", 10.0f);  // a second shell in the same frame
    e.Tick(0.02f);
    EXPECT_FALSE(target);
    EXPECT_EQ(enemies->transform().childCount(), 0);
    EXPECT_FLOAT_EQ(MainGameInfo::enemyProgress, 0);
    MainGameInfo::ResetForTests();
}

}  // namespace
