// The soldier: only a Guarder fights, terrain blocks its line but other colliders do not, and
// it dies and pays once, by a shell or under the tank.
#include "enemies/soldier_behaviour.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

// Checks whom the soldier fights, what blocks its shot and how it dies. MakeSoldier builds one by
// hand with a capsule, a muzzle and probe templates for the shell, the flash and the death copy,
// so results are counted by tag. Damage is sent as an OnDamage message, while contact is made by
// driving a body into the capsule. Coins are read afterwards to show that a death pays once.
class SoldierTest : public EnemyKindsFixture {
protected:
    SoldierBehaviour* MakeSoldier(AIType type, Vec3 at = Vec3(0)) {
        eng::GameObject* root = engine.CreateObject("Soldier");
        root->SetTag("RPG");
        root->transform().SetPosition(at);
        auto* capsule = root->AddComponent<eng::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        eng::GameObject* muzzle = engine.CreateObject("Muzzle", root);
        muzzle->transform().SetLocalPosition({0.3f, 1.5f, 0.8f});
        auto* s = root->AddComponent<SoldierBehaviour>();
        s->currentType = type;
        s->cannonSP = muzzle;
        s->missile = shellProbe;
        s->explosionFlame = flashProbe;
        s->death = ClockTemplate("Death");
        return s;
    }
};

TEST_F(SoldierTest, OnlyAGuarderTurnsAndFiresEvenAfterAHit) {
    for (AIType type : {AIType::Idle, AIType::Aggressive, AIType::Patrol, AIType::Guarder}) {
        SCOPED_TRACE(static_cast<int>(type));
        PlacePlayer({20, 0, 0});
        SoldierBehaviour* soldier = MakeSoldier(type);
        // Enough health to outlive the hit of 1 below, which is there to show that being hurt does
        // not rouse the other types.
        soldier->health = 100;
        Run(0.02f);
        soldier->gameObject().SendMessage("OnDamage", 1.0f);
        Run(4);
        bool guarder = type == AIType::Guarder;
        EXPECT_EQ(Count("TestShell"), guarder ? 1 : 0);
        EXPECT_EQ(soldier->transform().forward().x > 0.9f, guarder);  // turned to face +x
        engine.Destroy(&soldier->gameObject());
        // All four types share one world, so a shell or flash left over from one round would be
        // counted in the next. Either search may find nothing, hence the null check.
        for (eng::GameObject* o : {engine.FindWithTag("TestShell"), engine.FindWithTag("TestFlash")})
            if (o) engine.Destroy(o);
        // Destroying takes effect at the end of a frame, so one frame runs before the next soldier
        // is made.
        Run(0.02f);
    }
}

TEST_F(SoldierTest, TerrainBlocksTheLineButAWallDoesNot) {
    PlacePlayer({0, 0, 30});
    SoldierBehaviour* soldier = MakeSoldier(AIType::Guarder);
    eng::GameObject* ridge = AddBox("Ridge", "Terrain", {0, 1, 15}, {10, 6, 2});
    Run(5);
    EXPECT_EQ(Count("TestShell"), 0);
    // The counter passes shotTime without being reset, so the shot goes off as soon as the line is
    // free.
    EXPECT_GE(soldier->shotTimeCounter, soldier->shotTime);  // still counting, tested every frame

    engine.Destroy(ridge);
    AddBox("Wall", "Untagged", {0, 1, 12}, {10, 6, 2});  // nearer than the ridge, which goes at the frame's end
    Run(0.1f);
    EXPECT_EQ(Count("TestShell"), 1);
    // Five frames run: the first fires and resets the counter, and the other four add 4 × 0.02 =
    // 0.08.
    EXPECT_NEAR(soldier->shotTimeCounter, 0.08f, 1e-4f);  // fired in the first frame, counting since
}

TEST_F(SoldierTest, RunOverPaysFiftyOnceAndLeavesTwoDeathCopies) {
    PlacePlayer({0, 0, -200});
    SoldierBehaviour* soldier = MakeSoldier(AIType::Idle, {0, 0, 6});
    // The fixture's own player is parked 200 away, so this body is taken for the tank by its
    // "Player" tag alone.
    eng::GameObject* tank = engine.CreateObject("Tank");
    tank->SetTag("Player");
    tank->transform().SetPosition({0, 1, 0});
    tank->AddComponent<eng::BoxCollider>()->size = {2, 1.5f, 3};
    auto* mover = tank->AddComponent<eng::Rigidbody>();
    mover->useGravity = false;
    mover->mass = 3000;
    Run(0.02f);
    mover->SetVelocity({0, 0, 8});
    eng::Ref<eng::GameObject> alive = &soldier->gameObject();
    // The gap from the tank's front at z = 1.5 to the capsule at 5.6 takes about 0.5 s at speed 8,
    // so one second is ample.
    Run(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Count("Death"), 2);
    EXPECT_FLOAT_EQ(MainGameInfo::enemyProgress, 0);  // soldiers leave the count alone
}

TEST_F(SoldierTest, AShellKillsItOnceAndAnyOtherContactLeavesADeathCopy) {
    PlacePlayer({0, 0, -200});
    SoldierBehaviour* soldier = MakeSoldier(AIType::Idle, {0, 0, 6});
    // The crate gets no "Player" tag, so its contact must leave a death copy without killing the
    // soldier or paying.
    eng::GameObject* crate = engine.CreateObject("Crate");
    crate->transform().SetPosition({0, 1, 4});
    crate->AddComponent<eng::BoxCollider>()->size = {1, 1, 1};
    auto* mover = crate->AddComponent<eng::Rigidbody>();
    mover->useGravity = false;
    Run(0.02f);
    mover->SetVelocity({0, 0, 5});
    Run(1);
    EXPECT_EQ(Count("Death"), 1);
    EXPECT_FALSE(soldier->dead());

    soldier->gameObject().SendMessage("OnDamage", 10.0f);
    soldier->gameObject().SendMessage("OnDamage", 10.0f);  // the same blast's second collider
    EXPECT_EQ(Coins(), 50);
    // One copy from the crate and one from the first hit; the second hit adds none.
    EXPECT_EQ(Count("Death"), 2);
}

}  // namespace
}  // namespace enemies_test
