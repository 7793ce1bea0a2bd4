// Shells: flight, the player and enemy contact rules, SetFlag, the "Border" rule, and the
// tank kit's projectile with its own explosion before the same damage rule.
#include "platform/kits/kit_projectile.h"
#include "state/protocol.h"
#include "tank/shell_behaviour.h"
#include "tests/tank/tank_fixture.h"

namespace {

using eng::Vec3;

class ShellTest : public TankScene {
protected:
    /// A shell at `from` flying at `to`; flag: 1 player, 0 enemy, -1 never sent.
    eng::GameObject* Fire(Vec3 from, Vec3 to, int flag, const std::string& shell = "TestTankShell") {
        // The model's forward axis is turned along the line of fire, so the two points must
        // differ.
        eng::GameObject* s = Spawn(shell, from, eng::LookRotation(to - from));
        // With -1 no message goes out and the shell keeps its own default, which lets a test
        // compare "never flagged" with an explicit false.
        if (flag >= 0) s->SendMessage(Messages::SetFlag, flag == 1);
        return s;
    }
    /// Effects with that label that have appeared (each logs itself once).
    int Effects(const std::string& label) {
        int n = 0;
        // The whole captured log is searched, so the count adds up over all shots of a test and is
        // not reset between them.
        for (const std::string& line : engine.log().Captured())
            if (line.find("TestBlastEffect: " + label + " at") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ShellTest, FliesAlongItsForwardAxisAtStepLengthTimesSpeed) {
    eng::GameObject* s = Fire({0, 5, 0}, {10, 5, 0}, 1);
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    auto* body = s->GetComponent<eng::Rigidbody>();
    // A step of 0.02 s times a speed of 1000 gives 20 units per second along x, the direction of
    // fire.
    EXPECT_NEAR(body->velocity().x, 0.02f * 1000, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
}

TEST_F(ShellTest, PlayerShellIntoTheGroundDamagesBothEnemiesPerColliderButNeverThePlayer) {
    Ground();
    Target("EnemyA", {-4, 1, 0}, {2, 2, 2});
    Target("EnemyB", {5, 1, 0}, {2, 2, 2});
    auto* three = Target("EnemyC", {0, 1, 6}, {2, 2, 2});  // three colliders on one object
    three->AddComponent<eng::SphereCollider>()->radius = 1.2f;
    three->AddComponent<eng::CapsuleCollider>()->radius = 0.5f;
    // Its near side is 4 units from the impact, the same as EnemyB's, so the player is spared by
    // its tag and not by distance.
    Target("Player", {0, 1, -5}, {2, 2, 2}, "Player");
    Target("Far", {0, 1, 30}, {2, 2, 2});
    Target("Wall", {0, 1, -9}, {2, 2, 2}, "Border");
    // The ground needs a probe of its own so that the test can read that the object actually
    // struck took no damage.
    engine.Find("Ground")->AddComponent<DamageProbe>();
    // The asset store holds the sole reference to this value, so the blast's release of unused
    // assets has to drop it.
    engine.assets().Put("unused", std::make_shared<int>(1));

    // The Ref turns false once the object is gone, where a plain pointer would dangle after the
    // shell is removed.
    eng::Ref<eng::GameObject> shell = Fire({0, 4, -2}, {0, 0, 0}, 1);
    Simulate(1);
    EXPECT_FALSE(shell) << "removed at its first contact";
    EXPECT_EQ(Damage("EnemyA"), 10);
    EXPECT_EQ(Damage("EnemyB"), 10);
    EXPECT_EQ(Damage("EnemyC"), 30) << "one message per collider";
    EXPECT_EQ(Damage("Player"), 0);
    EXPECT_EQ(Damage("Wall"), 0);
    EXPECT_EQ(Damage("Ground"), 0);
    EXPECT_EQ(Damage("Far"), 0);
    EXPECT_EQ(Effects("player shell blast"), 1);
    EXPECT_EQ(Effects("enemy shell sparks"), 0);
    EXPECT_EQ(engine.assets().Get<int>("unused"), nullptr) << "unreferenced assets released";
}

TEST_F(ShellTest, EnemyShellDamagesOnlyPlayerCollidersWithinThree) {
    Ground();
    Target("Near", {-3, 1, 0}, {2, 2, 2}, "Player");  // surface 2 from the impact
    Target("Away", {5, 1, 0}, {2, 2, 2}, "Player");   // surface 4 away
    // Its surface is 1.5 from the impact, closer than Near, so distance cannot be what spares it.
    Target("Enemy", {0, 1, 2.5f}, {2, 2, 2});
    // Both passes must give the same result: a shell that was never sent SetFlag counts as an
    // enemy's.
    for (int flag : {0, -1}) {
        SCOPED_TRACE(flag == 0 ? "SetFlag(false)" : "never flagged");
        // Damage adds up in the probes, so it is cleared for each pass. The effects are not
        // cleared, which is why two sparks are expected after the loop.
        for (auto* n : {"Near", "Away", "Enemy"}) engine.Find(n)->GetComponent<DamageProbe>()->taken = 0;
        Fire({0, 4, -1}, {0, 0, 0}, flag);
        Simulate(1);
        EXPECT_EQ(Damage("Near"), 5);
        EXPECT_EQ(Damage("Away"), 0);
        EXPECT_EQ(Damage("Enemy"), 0);
    }
    EXPECT_EQ(Effects("enemy shell sparks"), 2);
    EXPECT_EQ(Effects("player shell blast"), 0);
}

/// The mission controller's side of a hit's direction: keeps the bearings it is sent.
class BearingProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(BearingProbe)
    static void Describe(eng::ClassBuilder<BearingProbe>& c) { c.Receiver("OnHitFrom", &BearingProbe::OnHitFrom); }
    std::vector<float> bearings;
    void OnHitFrom(float degrees) { bearings.push_back(degrees); }
};

TEST_F(ShellTest, EnemyShellThatHitsThePlayerTellsTheBearingBackToWhereItWasFired) {
    Ground();
    auto* probe = engine.CreateObject("GameManager")->AddComponent<BearingProbe>();
    Target("Player", {0, 1, 0}, {2, 2, 2}, "Player");
    // Seen from the player the shell was fired from (-12, 12) in x and z. Bearings count from +z
    // with +x positive, so that is -45 degrees.
    Fire({-12, 1.2f, 12}, {0, 1, 0}, 0);  // from the north-west: -45 degrees
    Simulate(2);
    // ASSERT guards the index below, since reading the first element of an empty vector is
    // undefined.
    ASSERT_EQ(probe->bearings.size(), 1u);
    EXPECT_NEAR(probe->bearings[0], -45, 3);

    Fire({20, 4, -20}, {20, 0, -10}, 0);  // into the ground far from the player
    Fire({0, 5, -10}, {0, 1, 0}, 1);      // the player's own shell
    Simulate(2);
    // The list still holds the one bearing from the first shot, so neither of the later shots
    // added to it.
    EXPECT_EQ(probe->bearings.size(), 1u) << "a miss and a player shell tell nothing";
}

TEST_F(ShellTest, PlayerShellOnABorderDamagesAroundButShowsNoEffect) {
    Target("Wall", {0, 2, 10}, {20, 4, 1}, "Border");
    Target("Enemy", {3, 1, 7}, {1, 1, 1});
    // The shell flies level at height 2 and meets the wall's near face at z = 9.5, about 3.2 units
    // from the enemy's box.
    eng::Ref<eng::GameObject> shell = Fire({0, 2, 0}, {0, 2, 10}, 1);
    Simulate(1);
    EXPECT_FALSE(shell);
    EXPECT_EQ(Damage("Enemy"), 10);
    EXPECT_EQ(Damage("Wall"), 0);
    EXPECT_EQ(Effects("player shell blast"), 0);
}

TEST_F(ShellTest, WhilePausedTheVelocityIsNotRefreshed) {
    eng::GameObject* s = Fire({0, 5, 0}, {0, 5, 10}, 1);
    engine.Tick(0.02f);
    auto* body = s->GetComponent<eng::Rigidbody>();
    GlobalInfo::MainGameInfo::pauseFlag = true;
    // A sideways velocity the shell would never choose acts as a marker: a refresh would replace
    // it with 20 along z.
    body->SetVelocity({1, 0, 0});
    Simulate(0.1f);
    EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
    GlobalInfo::MainGameInfo::pauseFlag = false;
    // One unpaused tick is enough to bring back 0.02 * 1000 = 20 along z.
    engine.Tick(0.02f);
    EXPECT_NEAR(body->velocity().z, 20, 1e-3f);
}

TEST_F(ShellTest, KitProjectileExplodesPushesAndThenAppliesTheSameDamageRule) {
    Ground();
    Target("Enemy", {3, 0.5f, 20}, {1, 1, 1});
    Target("Player", {-3, 0.5f, 20}, {1, 1, 1}, "Player");
    auto* crate = engine.CreateObject("Crate");
    crate->transform().SetPosition({0, 0.5f, 24});
    crate->AddComponent<eng::Rigidbody>()->mass = 10;
    crate->AddComponent<eng::BoxCollider>();
    // Without this wait the crate's own settling could be mistaken for the push measured later.
    Simulate(0.5f);  // the crate settles

    // The wall stands between the shooter and the crate and is added after the settling. The shot
    // bursts on its near side at about z = 19.8, so the blast drives the crate from z = 24 towards
    // greater z.
    Target("Wall", {0, 1, 20}, {10, 2, 0.4f}, "Border");  // the kit's rule ignores what it struck
    eng::Ref<eng::GameObject> shot = Fire({0, 1, 0}, {0, 1, 20}, 1, "KitShell");
    Simulate(1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(Effects("kit explosion"), 1);
    EXPECT_EQ(Effects("player shell blast"), 0) << "no detonator: the kit's effect stands in";
    EXPECT_EQ(Damage("Enemy"), 10);
    EXPECT_EQ(Damage("Player"), 0);
    EXPECT_EQ(Damage("Wall"), 0);
    EXPECT_GT(crate->transform().position().z, 24.2f) << "pushed away from the blast";

    // The path drops to a height of about 0.7 at z = 19.5, where it meets the player's front face
    // before reaching the wall behind it at 19.8.
    shot = Fire({-3, 3, 14}, {-3, 0.5f, 20}, 0, "KitShell");  // an enemy shot at the player
    Simulate(1);
    EXPECT_EQ(Damage("Player"), 5);
    // The 10 is left over from the first shot, since the probes were not cleared. The enemy's own
    // shell added nothing.
    EXPECT_EQ(Damage("Enemy"), 10);
}

// A projectile built without an engine shows its bare field defaults. They have to agree with the
// game's constants, so a change on one side alone fails here.
TEST(KitProjectileDefaults, FollowTheGamesDamageProtocol) {
    eng::KitProjectile p;
    EXPECT_FALSE(p.isPlayerShell);
    EXPECT_EQ(p.damageMessage, Messages::OnDamage);
    EXPECT_EQ(p.playerTag, Tags::Player);
    // Vectors compare element by element, so the order counts too: Terrain first, then Border.
    EXPECT_EQ(p.sceneryTags, (std::vector<std::string>{std::string(Tags::Terrain), std::string(Tags::Border)}));
    EXPECT_EQ(p.playerShellDamage, Damage::PlayerShell);
    EXPECT_EQ(p.playerShellRadius, Damage::PlayerShellBlastRadius);
    EXPECT_EQ(p.enemyShellDamage, Damage::EnemyShell);
    EXPECT_EQ(p.enemyShellRadius, Damage::EnemyShellBlastRadius);
}

}  // namespace
