// The helicopter's attack run (turning in place, the salvo of six) and its rockets.
#include "enemies/heli_behaviour.h"
#include "enemies/heli_rocket_behaviour.h"
#include "platform/kits/damage_manager.h"
#include "platform/physics/collider.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

// Checks the helicopter's attack, its rockets and its reticle, mostly on objects built by hand so
// that positions, speeds and templates are known. MakeHeli wires up a HeliBehaviour with child
// objects and two waypoints, and the tests then set fightActionFlag themselves to start an attack.
// Spawned rockets and blasts are templates that log their spawn time, so timing is read from
// spawnTimes and numbers from Count. One test uses the shipped Helicopter and TankShell templates
// instead.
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
        // The copies carry a spawn clock and no mover of their own, so the salvo can still be
        // counted and its aim measured after the last launch.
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
    // One step runs before the flag is set by hand, so the attack starts on components that have
    // already been through their first frame.
    Run(0.02f);
    heli->fightActionFlag = true;
    Vec3 start = heli->transform().position();
    Vec3 heading = heli->transform().forward();
    Run(1);
    EXPECT_NEAR(eng::Distance(heli->transform().position(), start), 0, 1e-4f);  // turned, did not move
    // One second at 40° a second; the positive sign about the up axis means it turned right, the
    // shorter way to the player.
    EXPECT_NEAR(eng::SignedAngle(heading, heli->transform().forward(), eng::kVecUp), 40, 1);
    // The turn ends 3° short of 90°, after 87 / 40 = 2.2 s. Of the 2.5 s run so far about 0.3 s is
    // left for flight, some 3 units at speed 10, which clears the limit of 1 below.
    Run(1.5f);  // 90° at 40°/s, then flying
    EXPECT_GT(heli->transform().position().x, 1);
    EXPECT_LT(eng::AngleBetween(heli->transform().forward(), eng::kVecRight), 3.01f);
    // The player stands at height 0, so an unchanged 20 shows that the approach is level and not a
    // dive.
    EXPECT_FLOAT_EQ(heli->transform().position().y, 20);
}

TEST_F(HelicopterTest, SalvoOfSixRocketsTwoTenthsApartOnceTheHorizontalDistanceIsBelowForty) {
    PlacePlayer({0, 0, 50});
    HeliBehaviour* heli = MakeHeli({0, 30, 0}, 0);  // 30 above, 50 out: 58 in a straight line
    heli->speed = 10;
    Run(0.02f);
    heli->fightActionFlag = true;
    // After 0.9 s the horizontal distance is 50 - 9 = 41, still outside the range.
    Run(0.9f);
    EXPECT_TRUE(spawnTimes.empty());
    // At 1.1 s only the first rocket is due, since the second follows 0.2 s after it.
    Run(0.2f);  // the horizontal distance falls below 40 after 1 s
    ASSERT_EQ(spawnTimes.size(), 1u);
    double first = spawnTimes[0];
    Run(1.2f);
    ASSERT_EQ(spawnTimes.size(), 6u);
    // Launches fall on whole frames of 0.02 s, so a gap may be off by one frame.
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
    // The aim point is the centre of the player's box, which PlacePlayer sets 1 above the object's
    // position. The Ref turns false once the rocket is destroyed, which a raw pointer could not
    // show.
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
    // At x = 5 the path runs 3.5 beside the tank's box, which ends at x = 1.5. It drops 10 over
    // 38, so at z = 15 it is about 6 high, inside the rock that spans 3.5 to 6.5.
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

namespace enemies_test {
namespace {

TEST_F(HelicopterTest, APlayerShellAimedAtTheShippedHelicopterTakesItsHitPoints) {
    PlacePlayer({0, 0, -300});
    eng::GameObject* heli = engine.Instantiate(engine.FindTemplate("Helicopter"), {0, 10, 40}, eng::QuatIdentity());
    ASSERT_NE(heli, nullptr);
    // Speed 0 keeps the helicopter from flying out of the line of fire while the shell is on its
    // way.
    heli->GetComponent<HeliBehaviour>()->speed = 0;
    auto* hp = heli->GetComponent<eng::DamageManager>();
    ASSERT_NE(hp, nullptr);
    Run(0.04f);
    Vec3 gun(0, 2, 0);  // 10° up: within the barrel's reach
    // The shell is aimed at the collider's centre, because that need not coincide with the
    // object's position.
    Vec3 centre = heli->GetComponent<eng::Collider>()->worldCenter();
    eng::GameObject* shell = engine.Instantiate(engine.FindTemplate("TankShell"), gun, eng::LookRotation(centre - gun));
    shell->SendMessage("SetFlag", true);
    Run(3);
    EXPECT_EQ(hp->HP, 80);  // 10 per shell, twice over for the hit-point component
    EXPECT_TRUE(heli->transform().Find("Smoke")->gameObject().activeSelf());  // it smokes from the first hit
}

struct ReticleCase {
    const char* name;
    bool missileMode, paused;
    float cameraTurn;  ///< degrees off the line to the helicopter
    bool drawn;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ReticleTest : public HelicopterTest, public ::testing::WithParamInterface<ReticleCase> {};

TEST_P(ReticleTest, ReticleOverTheHelicopterOnlyInMissileModeNearTheViewAxis) {
    const ReticleCase& c = GetParam();
    PlacePlayer({0, 0, -300});
    eng::Camera* camera = MainCamera({0, 2, -20}, {0, 15, 40});
    // The turn is about the world's up axis, so the camera keeps its upward pitch of about 12°.
    // The angle to the helicopter is therefore slightly smaller than the turn: 30° gives about
    // 29°, still past the limit.
    camera->transform().Rotate(eng::kVecUp, c.cameraTurn, eng::Space::World);
    HeliBehaviour* heli = MakeHeli({0, 15, 40}, 0);
    Run(0.02f);
    MainGameInfo::patriotFlag = c.missileMode;
    MainGameInfo::pauseFlag = c.paused;
    // A single tick after the flags are set gives one frame of drawing, hence exactly one texture
    // when the reticle shows.
    engine.Tick(0.02f);
    auto drawn = Drawn(eng::GuiCommand::Kind::Texture);
    ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) return;
    Vec3 p = camera->WorldToScreenPoint(heli->transform().position());
    EXPECT_NEAR(drawn[0].rect.x, p.x - 40, 1e-3f);
    // Screen points count up from the bottom and GUI rectangles down from the top of a 720 high
    // screen, so y is flipped. The 40 is half the reticle's 80, which centres it on the
    // helicopter.
    EXPECT_NEAR(drawn[0].rect.y, 720 - p.y - 40, 1e-3f);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, 80);
    EXPECT_EQ(drawn[0].texture, "reticle");
}
INSTANTIATE_TEST_SUITE_P(Cases, ReticleTest,
                         ::testing::Values(ReticleCase{"on", true, false, 0, true}, ReticleCase{"off", false, false, 0, false},
                                           ReticleCase{"paused", true, true, 0, false},
                                           ReticleCase{"within25", true, false, 20, true},
                                           ReticleCase{"beyond26", true, false, 30, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace enemies_test
