// The helicopter's attack run (turning in place, the salvo of six) and its rockets.
#include "enemies/heli_behaviour.h"
#include "enemies/heli_rocket_behaviour.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

class HelicopterTest : public EnemyKindsFixture {
protected:
    HeliBehaviour* MakeHeli(Vec3 at, float heading) {
        eng::GameObject* root = engine.CreateObject("Heli");
        root->transform().SetPose(at, eng::Euler(0, heading, 0));
        eng::GameObject* rotor = engine.CreateObject("Rotor", root);
        eng::GameObject* tail = engine.CreateObject("Tail", root);
        eng::GameObject* launcher = engine.CreateObject("Launcher", root);
        launcher->transform().SetLocalPosition({1, -1, 2});
        auto* h = root->AddComponent<HeliBehaviour>();
        h->propeller = rotor;
        h->backPropeller = tail;
        h->left_Shooot_Pos = launcher;
        h->heliMissile = ClockTemplate("Rocket");
        for (Vec3 w : {Vec3(100, 0, 100), Vec3(-100, 0, 100)}) {
            eng::GameObject* p = engine.CreateObject("Waypoint");
            p->transform().SetPosition(w);
            h->wayPoints.emplace_back(p);
        }
        return h;
    }
};

TEST_F(HelicopterTest, AttackRunTurnsInPlaceUntilWithinThreeDegreesThenCloses) {
    PlacePlayer({100, 0, 0});  // to the right of a helicopter facing +z
    HeliBehaviour* heli = MakeHeli({0, 20, 0}, 0);
    heli->speed = 10;
    Run(0.02f);
    heli->fightActionFlag = true;
    Vec3 start = heli->transform().position();
    Vec3 heading = heli->transform().forward();
    Run(1);
    EXPECT_NEAR(eng::Distance(heli->transform().position(), start), 0, 1e-4f);  // turned, did not move
    EXPECT_NEAR(eng::SignedAngle(heading, heli->transform().forward(), eng::kVecUp), 40, 1);
    Run(1.5f);  // 90° at 40°/s, then flying
    EXPECT_GT(heli->transform().position().x, 1);
    EXPECT_LT(eng::AngleBetween(heli->transform().forward(), eng::kVecRight), 3.01f);
    EXPECT_FLOAT_EQ(heli->transform().position().y, 20);
}

TEST_F(HelicopterTest, SalvoOfSixRocketsTwoTenthsApartOnceTheHorizontalDistanceIsBelowForty) {
    PlacePlayer({0, 0, 50});
    HeliBehaviour* heli = MakeHeli({0, 30, 0}, 0);  // 30 above, 50 out: 58 in a straight line
    heli->speed = 10;
    Run(0.02f);
    heli->fightActionFlag = true;
    Run(0.9f);
    EXPECT_TRUE(spawnTimes.empty());
    Run(0.2f);  // the horizontal distance falls below 40 after 1 s
    ASSERT_EQ(spawnTimes.size(), 1u);
    double first = spawnTimes[0];
    Run(1.2f);
    ASSERT_EQ(spawnTimes.size(), 6u);
    for (size_t i = 1; i < 6; ++i) EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 0.2, 0.021);
    EXPECT_NEAR(spawnTimes[5] - first, 1.0, 0.03);
    EXPECT_FALSE(heli->fightActionFlag);  // back on patrol
    EXPECT_FALSE(heli->shotFlag);

    std::vector<eng::GameObject*> rockets;
    engine.FindAllWithTag("Rocket", rockets);
    ASSERT_EQ(rockets.size(), 6u);
    for (eng::GameObject* r : rockets) {  // each aimed within 2 units of the player
        EXPECT_GT(glm::dot(r->transform().forward(), eng::Normalized(Vec3(0, 0, 50) - r->transform().position())), 0.99f);
    }
}

class RocketTest : public EnemyKindsFixture {
protected:
    eng::GameObject* FireRocket(Vec3 from, Vec3 at) {
        eng::GameObject* r = engine.CreateObject("Rocket");
        r->transform().SetPosition(from);
        r->transform().LookAt(at);
        r->AddComponent<HeliRocketBehaviour>()->explosionParticle = ClockTemplate("Blast");
        return r;
    }
};

TEST_F(RocketTest, DirectHitOnAPlayerColliderDealsTwo) {
    DamageProbe* probe = PlacePlayer({0, 0, 40});
    eng::Ref<eng::GameObject> rocket = FireRocket({0, 10, 0}, {0, 1, 40});
    Run(1);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_FLOAT_EQ(probe->total, 2);
    EXPECT_EQ(Count("Blast"), 1);
    EXPECT_FALSE(rocket);
}

TEST_F(RocketTest, GroundNextToTheTankExplodesWithoutDamageAndTheRocketLingers) {
    DamageProbe* probe = PlacePlayer({0, 0, 40});
    AddBox("Ground", "Terrain", {0, -0.5f, 0}, {200, 1, 200});
    AddBox("Rock", "Untagged", {5, 5, 15}, {3, 3, 3});  // flown through
    eng::Ref<eng::GameObject> rocket = FireRocket({5, 10, 0}, {5, 0, 38});
    Run(0.5f);
    EXPECT_EQ(probe->hits, 0);
    EXPECT_EQ(Count("Blast"), 1);
    EXPECT_TRUE(rocket);  // gone 0.2 s after the blast
    Run(0.3f);
    EXPECT_FALSE(rocket);
}

}  // namespace
}  // namespace enemies_test
