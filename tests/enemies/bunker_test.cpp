// The bunker: its sight cone, its wall-blocked line of fire, one payout per death and a bar
// that a wall hides.
#include "enemies/bunker_behaviour.h"
#include "platform/kits/blast.h"
#include "tests/enemies/enemy_kinds_fixture.h"

namespace enemies_test {
namespace {

// Drives a bunker frame by frame and judges it by its public fields, the number of tagged copies
// in the world, the coin total and the recorded GUI commands. The player is placed before the
// frames run, since where he stands decides whether the bunker can see and shoot him. Shells and
// ruins are probe templates, so a shot or a death shows up as a count. The last test uses shipped
// templates and swaps only the shell, which checks the real geometry.
class BunkerTest : public EnemyKindsFixture {
protected:
    /// An Aggressive bunker at the origin facing +z, its gun on top and two colliders.
    BunkerBehaviour* MakeBunker() {
        eng::GameObject* root = engine.CreateObject("Bunker");
        root->SetTag("Bunker");
        root->AddComponent<eng::BoxCollider>()->size = {4, 2, 4};
        eng::GameObject* gun = engine.CreateObject("Gun", root);
        gun->transform().SetLocalPosition({0, 1.5f, 0});
        // This second collider lets one blast reach the same bunker twice, which the payout test
        // depends on.
        gun->AddComponent<eng::BoxCollider>()->size = {1, 0.5f, 1};
        eng::GameObject* muzzle = engine.CreateObject("Muzzle", gun);
        // The muzzle ends up at (0, 1.5, 2), clear of the gun's own box, and swings with the gun
        // as its child.
        muzzle->transform().SetLocalPosition({0, 0, 2});
        auto* b = root->AddComponent<BunkerBehaviour>();
        b->currentType = BunkerBehaviour::BunkerType::Aggressive;
        b->cannon = gun;
        b->cannonSP = muzzle;
        b->guardShell = shellProbe;
        b->shotFlame = flashProbe;
        b->ruins = ClockTemplate("Ruins");
        return b;
    }
};

TEST_F(BunkerTest, TracksAPlayerBehindItButFiresOnlyOnceHeHasPassedInFront) {
    PlacePlayer({0, 0, -20});
    BunkerBehaviour* bunker = MakeBunker();
    Run(6);
    eng::Vec3 gunForward = bunker->cannon->transform().forward();
    // A forward z below -0.9 accepts up to about 25 degrees off straight back, so the turn need
    // not be exact.
    EXPECT_LT(gunForward.z, -0.9f);  // the gun has turned round to him
    EXPECT_FALSE(bunker->aggressiveFlag);
    EXPECT_EQ(Count("TestShell"), 0);

    player->transform().SetPosition({0, 0, 20});  // in front of the bunker itself, for one frame
    engine.Tick(0.02f);
    ASSERT_EQ(Count("TestShell"), 1);
    eng::GameObject* shell = engine.FindWithTag("TestShell");
    EXPECT_FALSE(shell->GetComponent<ShotProbe>()->lastFlag);  // an enemy shell
    // In the wall test the flag stays up while the shot is held back; once a shot is out it is
    // down again.
    EXPECT_FALSE(bunker->aggressiveFlag);

    player->transform().SetPosition({0, 0, -20});
    Run(6);
    EXPECT_EQ(Count("TestShell"), 1);  // each shot needs a new sighting in front
}

TEST_F(BunkerTest, AWallInTheLineHoldsFireUntilItIsGone) {
    PlacePlayer({0, 0, 20});
    BunkerBehaviour* bunker = MakeBunker();
    // The box covers y from -2 to 4 halfway to the player, so a shot leaving at height 1.5 has to
    // cross it.
    eng::GameObject* wall = AddBox("Wall", "Untagged", {0, 1, 10}, {8, 6, 1});
    Run(6);
    EXPECT_TRUE(bunker->aggressiveFlag);
    EXPECT_EQ(Count("TestShell"), 0);
    engine.Destroy(wall);
    // Kept short on purpose: the held shot must follow as soon as the line is clear, not after
    // another long wait.
    Run(0.1f);
    EXPECT_EQ(Count("TestShell"), 1);
}

TEST_F(BunkerTest, IdleBunkerNeverTurnsOrFiresEvenWhenHit) {
    PlacePlayer({0, 0, 20});
    BunkerBehaviour* bunker = MakeBunker();
    // The player stands straight ahead, where an Aggressive bunker would fire, so silence here
    // comes from the type and not from a missing target.
    bunker->currentType = BunkerBehaviour::BunkerType::Idle;
    eng::Quat before = bunker->cannon->transform().rotation();
    Run(0.02f);
    bunker->gameObject().SendMessage("OnDamage", 10.0f);
    Run(6);
    EXPECT_EQ(Count("TestShell"), 0);
    EXPECT_EQ(bunker->cannon->transform().rotation(), before);
}

TEST_F(BunkerTest, BlastOverBothCollidersPaysOnce) {
    PlacePlayer({0, 0, -200});
    BunkerBehaviour* bunker = MakeBunker();
    // Either 10-point message alone is more than 5 health, so the second one lands on a bunker
    // that is already dead and must add no coins, progress or ruins.
    bunker->health = 5;
    MainGameInfo::enemyProgress = 3;
    Run(0.04f);
    int sent = eng::SendBlastMessage(*physics, {0, 1, 3}, 10, "OnDamage", 10, [](const eng::Collider&) { return true; });
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(Coins(), 10);
    EXPECT_FLOAT_EQ(MainGameInfo::enemyProgress, 2);
    EXPECT_EQ(Count("Ruins"), 1);
    // Destruction is only requested at this point; the object still exists for the rest of the
    // frame and can still receive messages.
    EXPECT_TRUE(bunker->gameObject().destroyRequested());
}

TEST_F(BunkerTest, TenPointsTakeATenthOfTheBarAndAWallHidesIt) {
    PlacePlayer({0, 0, -200});
    eng::Camera* camera = MainCamera({0, 4, -30}, Vec3(0));
    BunkerBehaviour* bunker = MakeBunker();
    Run(0.02f);
    bunker->gameObject().SendMessage("OnDamage", 10.0f);
    engine.Tick(0.02f);
    auto bars = Drawn(eng::GuiCommand::Kind::Texture);
    ASSERT_EQ(bars.size(), 1u);
    Vec3 p = camera->WorldToScreenPoint(Vec3(0));
    EXPECT_NEAR(bars[0].rect.x, p.x - 25, 1e-3f);
    // Screen points count y from the bottom and GUI rectangles from the top, hence the flip on a
    // screen 720 high; the bar then sits 30 above the point.
    EXPECT_NEAR(bars[0].rect.y, 720 - p.y - 30, 1e-3f);
    // A full bar is 50 wide, which is why it starts 25 to the left; 90 of 100 health leaves 45.
    EXPECT_NEAR(bars[0].rect.width, 45, 1e-3f);

    // The line from the camera at (0, 4, -30) to the origin passes through (0, 2, -15), the centre
    // of this wall.
    eng::GameObject* wall = AddBox("Wall", "Untagged", {0, 2, -15}, {10, 10, 1});
    engine.Tick(0.02f);
    EXPECT_TRUE(Drawn(eng::GuiCommand::Kind::Texture).empty()) << "the wall stands between the camera and the bunker";
    engine.Destroy(wall);

    camera->transform().Rotate(eng::kVecUp, 60, eng::Space::World);  // out of view
    engine.Tick(0.02f);
    EXPECT_TRUE(Drawn(eng::GuiCommand::Kind::Texture).empty());
}

TEST_F(BunkerTest, ShippedBunkerSeesAndFiresAtTheShippedTankThirtyUnitsAway) {
    AddBox("Ground", "Terrain", {0, -0.5f, 0}, {200, 1, 200});
    engine.Destroy(player);  // the real tank is "MainPlayer" from here on
    engine.Tick(0.02f);
    eng::GameObject* tank = engine.Instantiate(engine.FindTemplate("PlayerTank"), {0, 0.3f, 0}, eng::QuatIdentity());
    tank->SetName("MainPlayer");
    // Turned by 180 degrees, the bunker faces -z and so has the tank in front; unturned it would
    // have the tank behind it and hold fire, as in the first test.
    eng::GameObject* bunker = engine.Instantiate(engine.FindTemplate("Bunker"), {0, 2.4f, 30}, eng::Euler(0, 180, 0));
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(bunker, nullptr);
    bunker->GetComponent<BunkerBehaviour>()->guardShell = shellProbe;
    Run(6);
    EXPECT_EQ(Count("TestShell"), 1);  // its ray toward the tank's origin on the ground meets the tank
}

}  // namespace
}  // namespace enemies_test
