// The AI tank body's hit points, its destruction (wreck, explosion, coins, enemy count) and
// its health bar in the GUI pass.
#include "enemies/ai_destroyed_turret.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_emitter.h"
#include "platform/ui/gui.h"
#include "tests/enemies/ai_tank_fixture.h"

namespace enemies_test {
namespace {

// The tank's one tick before the hit lets its components activate. Paused or not, both flame sizes
// must then shrink by the same 0.2 over the 100 ticks of Run(2): 1 to 0.8 and 1.5 to 1.3.
TEST_F(AITankFixture, HitShowsSmokeAndAFreshFireThatDiesDownEvenWhilePaused) {
    eng::GameObject* tank = SpawnTank(AIType::Idle, AIType::Idle);
    Run(0.02f);
    tank->SendMessage("OnDamage", 10.0f);
    EXPECT_TRUE(body->smokeParticle->activeSelf());
    EXPECT_TRUE(body->flameParticle->activeSelf());
    EXPECT_FLOAT_EQ(body->flameEmitter->minSize, 1);
    EXPECT_FLOAT_EQ(body->flameEmitter->maxSize, 1.5f);

    // This flag is global, not part of the engine; the fixture resets it before and after each
    // test, so it can't leak into the next one.
    MainGameInfo::pauseFlag = true;
    Run(2);
    EXPECT_NEAR(body->flameEmitter->minSize, 0.8f, 1e-3f);
    EXPECT_NEAR(body->flameEmitter->maxSize, 1.3f, 1e-3f);
}

// The first 10 points already take the health from 5 to below zero, and the second message finds
// the tank dying but still there. Paying twice would show as 200 coins and an enemy count of 2.
TEST_F(AITankFixture, BlastOverTwoCollidersAtFiveHitPointsPaysOnce) {
    eng::GameObject* tank = SpawnTank(AIType::Idle, AIType::Idle, {5, 0, 8}, 30);
    body->health = 5;
    MainGameInfo::enemyProgress = 4;
    Run(0.02f);  // first activation; the colliders are in the physics world

    std::vector<eng::Collider*> inBlast;
    physics->OverlapSphere({5, 1, 8}, 10, inBlast);
    ASSERT_EQ(inBlast.size(), 2u);  // hull and turret
    // No tick comes between the two messages, so both arrive before the engine can remove the
    // tank.
    for (eng::Collider* c : inBlast) c->gameObject().SendMessage("OnDamage", 10.0f);

    EXPECT_EQ(Coins(), 100);
    EXPECT_FLOAT_EQ(MainGameInfo::enemyProgress, 3);
    EXPECT_LT(body->health, 0);
    eng::GameObject* wreck = engine.Find("AITankWreck");
    ASSERT_NE(wreck, nullptr);
    // A wreck parented to the tank would vanish with it. It takes over the tank's place and its
    // heading of 30°, while the explosion keeps no rotation.
    EXPECT_EQ(wreck->parent(), nullptr);
    EXPECT_NEAR(eng::Distance(wreck->transform().position(), Vec3(5, 0, 8)), 0, 1e-4f);
    EXPECT_NEAR(eng::AngleBetween(wreck->transform().rotation(), eng::Euler(0, 30, 0)), 0, 0.05f);
    eng::GameObject* explosion = engine.Find("TankExplosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->transform().rotation(), eng::QuatIdentity());

    // The tank is only marked for destruction here, which is why body could still be read above.
    // The next tick removes it and the reference turns empty.
    eng::Ref<eng::GameObject> gone = tank;
    EXPECT_TRUE(tank->destroyRequested());
    engine.Tick(0.02f);
    EXPECT_FALSE(gone);
    // SpawnTank also points body and head at the new tank; until then they still hold the removed
    // one's components.
    tank = SpawnTank(AIType::Idle, AIType::Idle);  // nothing of the dead tank is still listening
    EXPECT_EQ(Coins(), 100);
}

// The turret starts as Patrol so that its switch to Guarder shows. Two hits of 10 bring the body
// from 200 to 180.
TEST_F(AITankFixture, PlayerShellHitsHullAndTurretColliders) {
    SpawnTank(AIType::Idle, AIType::Patrol, {0, 0, 20});
    eng::GameObject* shell = engine.Instantiate(engine.FindTemplate("TankShell"), {0, 0.8f, 10}, eng::QuatIdentity());
    ASSERT_NE(shell, nullptr);
    shell->SendMessage("SetFlag", true);
    Run(1);
    // 10 on the hull's collider, 10 on the turret's, which the turret passes on to the body
    EXPECT_FLOAT_EQ(body->health, 180);
    EXPECT_EQ(head->currentType, AIType::Guarder);
}

TEST_F(AITankFixture, ExplosionAndMuzzleFlashRemoveThemselves) {
    engine.Instantiate(engine.FindTemplate("TankExplosion"), Vec3(0), eng::QuatIdentity());
    engine.Instantiate(engine.FindTemplate("MuzzleFlash"), Vec3(0), eng::QuatIdentity());
    Run(0.5f);
    EXPECT_NE(engine.Find("TankExplosion"), nullptr);
    Run(4);
    EXPECT_EQ(engine.Find("TankExplosion"), nullptr);
    EXPECT_EQ(engine.Find("MuzzleFlash"), nullptr);
}

// The kick gives (250 - 9.81) × 0.02, about 4.80 units per second. Two more steps of gravity take
// off about 0.39, leaving some 4.41, under the second check's limit of 4.50; another kick would
// end far above it.
TEST_F(AITankFixture, WreckTurretIsKickedUpwardsOnce) {
    eng::GameObject* wreck = engine.Instantiate(engine.FindTemplate("AITankWreck"), Vec3(0), eng::QuatIdentity());
    auto* turret = wreck->transform().Find("Turret")->gameObject().GetComponent<eng::Rigidbody>();
    ASSERT_NE(turret, nullptr);
    Run(0.04f);  // first activation, then the physics step that carries the kick
    // 100 N on 0.4 kg for one 0.02 s step, against gravity
    EXPECT_NEAR(turret->velocity().y, (100 / 0.4f - 9.81f) * 0.02f, 0.3f);
    Run(0.04f);
    EXPECT_LT(turret->velocity().y, (100 / 0.4f - 9.81f) * 0.02f - 0.3f);  // falling back: no second kick
}

struct BarCase {
    const char* name;
    bool paused;
    float cameraTurn;  // degrees the camera looks away from the tank
    const char* between;  // the tag of a wall between the camera and the tank, or null for none
    bool drawn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BarCase's namespace;
// without it a failing case prints as raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

// AITankFixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class AITankHealthBarTest : public AITankFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(AITankHealthBarTest, BarShowsOverTheTankOnlyInViewAndInSight) {
    const BarCase& c = GetParam();
    eng::GameObject* cameraObject = engine.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 4, -20});
    cameraObject->transform().LookAt(Vec3(0));
    // The turn follows LookAt, which would otherwise undo it.
    cameraObject->transform().Rotate(eng::kVecUp, c.cameraTurn, eng::Space::World);
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    // The line from the camera to the tank's root passes z = -10 at height 2, well inside the
    // wall, which reaches from -1.5 to 6.5.
    if (c.between) AddBox("Wall", c.between, {0, 2.5f, -10}, {8, 8, 1});
    SpawnTank(AIType::Idle, AIType::Patrol, Vec3(0), 180);  // facing the camera
    Run(0.02f);
    body->health = 150;
    // Set after the activation tick, so the paused case differs from the first one only in the
    // frame being measured.
    MainGameInfo::pauseFlag = c.paused;
    engine.Tick(0.02f);

    std::vector<eng::GuiCommand> bars;
    for (const auto& cmd : gui->recorded())
        if (cmd.kind == eng::GuiCommand::Kind::Texture) bars.push_back(cmd);
    // Must be an ASSERT, since bars[0] is read below.
    ASSERT_EQ(bars.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) return;
    // Screen y counts up from the bottom and GUI y down from the top, hence 720 - p.y. With the
    // camera straight on the tank, p is (640, 360) and the bar starts at (620, 335). The left edge
    // stays 20 from the point, half the full width of 40, so lost health shortens the bar from the
    // right.
    Vec3 p = camera->WorldToScreenPoint(Vec3(0));
    EXPECT_NEAR(bars[0].rect.x, p.x - 20, 1e-3f);
    EXPECT_NEAR(bars[0].rect.y, 720 - p.y - 25, 1e-3f);
    EXPECT_NEAR(bars[0].rect.width, 30, 1e-3f);  // 40 × 150 / 200
    EXPECT_NEAR(bars[0].rect.height, 4, 1e-3f);
    EXPECT_EQ(bars[0].texture, body->healthBar);
}

// The turns of 40° and 50° bracket the view limit. As the camera also looks down by about 11°, the
// true angles to the tank are about 39° and 49°. The last three cases differ only in the wall's
// tag.
INSTANTIATE_TEST_SUITE_P(Visibility, AITankHealthBarTest,
                         ::testing::Values(BarCase{"in view", false, 0, nullptr, true},
                                           BarCase{"paused", true, 0, nullptr, false},
                                           BarCase{"slightly off the axis", false, 40, nullptr, true},
                                           BarCase{"off the axis", false, 50, nullptr, false},
                                           BarCase{"behind a wall", false, 0, "Untagged", false},
                                           BarCase{"behind a hill", false, 0, "Terrain", false},
                                           BarCase{"seen over the player's own tank", false, 0, "Player", true}));

}  // namespace
}  // namespace enemies_test
