// The AI tank turret's firing rules, the shot itself, and the switch to guarding on a hit.
#include "tests/enemies/ai_tank_fixture.h"

namespace enemies_test {
namespace {

constexpr float kTurretHeight = 1.11f;  // "Body/Head" above the tank's root in the template

struct FireCase {
    AIType type;
    float playerDistance;  // straight ahead of the tank
    bool terrainBetween;
    int shots;             // in 6 s: the first shot is due after 5
};

void PrintTo(const FireCase& c, std::ostream* os) {
    *os << "type " << static_cast<int>(c.type) << " at " << c.playerDistance << (c.terrainBetween ? " behind terrain" : "");
}

class AITankFireTest : public AITankFixture, public ::testing::WithParamInterface<FireCase> {};

TEST_P(AITankFireTest, FiresOnlyWhenItsRuleAllows) {
    const FireCase& c = GetParam();
    player->transform().SetPosition({0, kTurretHeight, c.playerDistance});
    player->AddComponent<eng::BoxCollider>()->size = Vec3(3);
    if (c.terrainBetween) AddBox("Ridge", "Terrain", {0, 2, c.playerDistance / 2}, {10, 6, 1});
    SpawnTank(AIType::Idle, c.type);
    UseProbeShells();

    Run(6);
    EXPECT_EQ(Count("TestShell"), c.shots);
    EXPECT_EQ(Count("TestFlash"), c.shots);
}

INSTANTIATE_TEST_SUITE_P(Rules, AITankFireTest,
                         ::testing::Values(FireCase{AIType::Idle, 30, false, 1},      // near and in sight
                                           FireCase{AIType::Idle, 50, false, 0},      // beyond shotRange 40
                                           FireCase{AIType::Idle, 30, true, 0},       // the terrain blocks the sight
                                           FireCase{AIType::Aggressive, 80, true, 1},  // any range, through anything
                                           FireCase{AIType::Guarder, 80, false, 1},   // any range in sight
                                           FireCase{AIType::Guarder, 80, true, 0},
                                           FireCase{AIType::Patrol, 30, false, 0}));  // never

TEST_F(AITankFixture, ShotMarksAnEnemyShellAtTheMuzzleAndRestartsTheCounter) {
    player->transform().SetPosition({0, kTurretHeight, 60});
    SpawnTank(AIType::Idle, AIType::Aggressive);
    UseProbeShells();
    for (int frame = 0; frame < 300 && Count("TestShell") == 0; ++frame) engine.Tick(0.02f);

    std::vector<eng::GameObject*> shells;
    engine.FindAllWithTag("TestShell", shells);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->GetComponent<ShotProbe>()->flags, 1);
    EXPECT_FALSE(shells[0]->GetComponent<ShotProbe>()->lastFlag);
    EXPECT_LT(eng::Distance(shells[0]->transform().position(), head->canonSP->transform().position()), 0.05f);
    EXPECT_EQ(head->shotTimeCounter, 0);
    EXPECT_GE(engine.time().time, 5 - 1e-3);
    EXPECT_LE(std::abs(head->offset.x), head->randomOffset);
    EXPECT_LE(std::abs(head->offset.z), head->randomOffset);
    EXPECT_EQ(head->offset.y, 0);
}

TEST_F(AITankFixture, PatrolTurretStaysStillUntilAHitMakesItGuard) {
    player->transform().SetPosition({25, kTurretHeight, 25});
    player->AddComponent<eng::BoxCollider>()->size = Vec3(3);
    eng::GameObject* tank = SpawnTank(AIType::Idle, AIType::Patrol);
    UseProbeShells();
    Run(6);
    EXPECT_EQ(head->transform().localRotation(), eng::QuatIdentity());
    EXPECT_EQ(Count("TestShell"), 0);

    tank->SendMessage("OnDamage", 10.0f);
    EXPECT_EQ(head->currentType, AIType::Guarder);
    EXPECT_FLOAT_EQ(body->health, 190);
    Run(5.5f);  // a Patrol turret's shot counter stood still too
    EXPECT_EQ(Count("TestShell"), 1);
    float heading = eng::SignedAngle(eng::kVecForward, head->transform().forward(), eng::kVecUp);
    EXPECT_NEAR(heading, 45.0f, 6.0f);  // towards the player, give or take the aim error
}

TEST_F(AITankFixture, BlastOnTheTurretColliderAloneMakesItGuardAndReachesTheBody) {
    SpawnTank(AIType::Idle, AIType::Idle);
    head->gameObject().SendMessage("OnDamage", 10.0f);
    EXPECT_EQ(head->currentType, AIType::Guarder);
    EXPECT_FLOAT_EQ(body->health, 190);
}

}  // namespace
}  // namespace enemies_test

namespace enemies_test {
namespace {

// Long frames lay the gun as short ones do: the turret neither overshoots nor counts as aimed far off.
class AITankLayingTest : public AITankFixture, public ::testing::WithParamInterface<float> {};

TEST_P(AITankLayingTest, TurretTurnsOntoAPlayerAtTheSideAlikeAtAnyFrameLength) {
    const float frame = GetParam();
    player->transform().SetPosition({30, kTurretHeight, 0});  // square to the tank's right
    player->AddComponent<eng::BoxCollider>()->size = Vec3(3);
    SpawnTank(AIType::Idle, AIType::Guarder);
    UseProbeShells();
    auto offTarget = [&] {
        const eng::Transform& t = head->transform();
        return eng::AngleBetween(Vec3(t.forward().x, 0, t.forward().z), Vec3(player->transform().position() - t.position()) * Vec3(1, 0, 1));
    };
    std::vector<float> angles;
    for (int i = 0, n = static_cast<int>(1.5f / frame + 0.5f); i < n; ++i) {
        engine.Tick(frame);
        angles.push_back(offTarget());
    }
    // the turn takes under a second at any of these frame lengths; a long frame must not swing it past
    EXPECT_LT(angles.back(), 3.0f) << "frame " << frame;
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_LE(angles[i], angles[i - 1] + 0.5f) << "frame " << frame << " step " << i;
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, AITankLayingTest, ::testing::Values(0.02f, 0.1f, 0.18f));

}  // namespace
}  // namespace enemies_test
