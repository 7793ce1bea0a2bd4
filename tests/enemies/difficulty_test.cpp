// The difficulty levels against the shipped templates: the time between an AI tank's shots, the
// spread of its aim and the damage the player's tank takes. Normal must keep the level data's
// numbers exactly.
#include <algorithm>
#include <cmath>

#include "state/difficulty.h"
#include "tank/player_tank_behaviour.h"
#include "tests/enemies/ai_tank_fixture.h"

namespace enemies_test {
namespace {

struct LevelCase {
    DifficultyLevel level;
    float shotInterval;  // seconds between two shots of an aggressive tank (shotPeroid 5)
    float aimBound;      // largest aim offset on each axis (randomOffset 2)
    float hitCost;       // hit points a 10-point hit takes from the player
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << DifficultyName(c.level); }

class DifficultyTest : public AITankFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DifficultyTest, ScalesShotIntervalAimAndDamage) {
    const LevelCase& c = GetParam();
    SaveDifficulty(prefs->store(), c.level);
    player->transform().SetPosition({0, 1.11f, 60});
    player->AddComponent<PlayerTankBehaviour>();
    SpawnTank(AIType::Idle, AIType::Aggressive);
    UseProbeShells();

    std::vector<double> shotTimes;
    float widest = 0;
    for (int frame = 0; frame < 2000 && shotTimes.size() < 3; ++frame) {
        int before = Count("TestShell");
        engine.Tick(0.02f);
        widest = std::max({widest, std::abs(head->offset.x), std::abs(head->offset.z)});
        if (Count("TestShell") > before) shotTimes.push_back(engine.time().time);
    }
    ASSERT_EQ(shotTimes.size(), 3u);
    EXPECT_NEAR(shotTimes[2] - shotTimes[1], c.shotInterval, 0.03);
    EXPECT_LE(widest, c.aimBound);
    EXPECT_GT(widest, c.aimBound * 0.3f);  // four draws, so the spread really widened or narrowed

    MainGameInfo::health = 100;
    player->SendMessage("OnDamage", 10.0f);
    EXPECT_FLOAT_EQ(100 - MainGameInfo::health, c.hitCost);
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyTest,
                         ::testing::Values(LevelCase{DifficultyLevel::Easy, 7, 3.6f, 6},
                                           LevelCase{DifficultyLevel::Normal, 5, 2, 10},  // the level data's own numbers
                                           LevelCase{DifficultyLevel::Hard, 4.25f, 1.2f, 12}));

TEST_F(AITankFixture, NormalDifficultyFiresExactlyAsWithoutASavedLevel) {
    // Same seed, same frames: the saved "normal" must not move a single shot or offset.
    auto run = [this](bool saveNormal) {
        if (saveNormal) SaveDifficulty(prefs->store(), DifficultyLevel::Normal);
        engine.Seed(7);
        player->transform().SetPosition({0, 1.11f, 60});
        eng::GameObject* tank = SpawnTank(AIType::Idle, AIType::Aggressive);
        UseProbeShells();
        std::vector<float> trace;
        for (int frame = 0; frame < 600; ++frame) {
            engine.Tick(0.02f);
            trace.push_back(head->offset.x);
            trace.push_back(head->shotTimeCounter);
        }
        engine.Destroy(tank);
        engine.Tick(0.02f);
        return trace;
    };
    std::vector<float> unsaved = run(false);
    EXPECT_EQ(run(true), unsaved);
}

}  // namespace
}  // namespace enemies_test
