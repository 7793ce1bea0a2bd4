// Props and scenery: the self-blasting truck, the falling tree and building, the light fades
// and the small animators.
#include "platform/render/light.h"
#include "tests/enemies/enemy_kinds_fixture.h"
#include "world/auto_destruct.h"
#include "world/building_fall.h"
#include "world/fade_light.h"
#include "world/scenery_motion.h"
#include "world/stumble_tree.h"
#include "world/tree_hitter.h"
#include "world/truck_self_blast.h"

namespace enemies_test {
namespace {

// Plays out short scenes with props in simulated time: a test places boxes, sets them moving or
// sends a message, calls Run for some seconds and checks what is left. Objects that may be
// destroyed are watched through eng::Ref, which turns false once its object is gone, whereas a raw
// pointer would dangle. Many checks come in pairs just before and just after the expected moment,
// so changing one Run shifts everything after it in that test.
class PropsTest : public EnemyKindsFixture {
protected:
    /// A moving body with a box collider, tagged `tag`, at `at` with velocity `v`.
    eng::GameObject* Mover(const char* name, const char* tag, Vec3 at) {
        eng::GameObject* o = AddBox(name, tag, at, {2, 2, 2});
        // Without gravity the body keeps its height and moves by the velocity it is given.
        o->AddComponent<eng::Rigidbody>()->useGravity = false;
        return o;
    }
    // The object must have a Rigidbody, as those made by Mover do.
    void Push(eng::GameObject* o, Vec3 v) { o->GetComponent<eng::Rigidbody>()->SetVelocity(v); }
};

TEST_F(PropsTest, TruckBlowsUpOnlyOnAPlayerPoint) {
    eng::GameObject* truck = Mover("Truck", "Untagged", {0, 1, 0});
    auto* blast = truck->AddComponent<truckselfblast>();
    blast->exp = ClockTemplate("Exp");
    blast->exp2 = ClockTemplate("Exp2");
    blast->dead = ClockTemplate("TruckWreck");
    blast->attackSound = "explosion";
    AddBox("Tank", "Player", {0, 1, 4}, {2, 2, 2});
    AddBox("Wall", "Untagged", {4, 1, 0}, {2, 2, 2});
    eng::Ref<eng::GameObject> alive = truck;
    Run(0.02f);
    // The boxes are 2 across and their centres 4 apart, which leaves a gap of 2. At 6 units a
    // second the truck reaches the tank after about 0.33 s, well within the 0.6 s run.
    Push(truck, {0, 0, 6});
    Run(0.6f);
    Push(truck, {6, 0, 0});
    Run(0.6f);
    EXPECT_TRUE(alive);  // the tank and the wall did nothing
    EXPECT_EQ(Count("Exp"), 0);

    // The tag is what differs from the boxes above. The target is added only now, so that the
    // earlier pushes cannot touch it.
    eng::GameObject* target = AddBox("Target", "playerpoint", {-4, 1, 0}, {2, 2, 2});
    eng::Ref<eng::GameObject> targetRef = target;
    Push(truck, {-8, 0, 0});
    Run(1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(targetRef);
    EXPECT_EQ(Count("Exp"), 1);
    EXPECT_EQ(Count("Exp2"), 1);
    EXPECT_EQ(Count("TruckWreck"), 1);
    Run(2);
    EXPECT_EQ(Count("TruckWreck"), 0);
}

TEST_F(PropsTest, ShippedTruckDrivesAtItsDepotAndGoesUpWithIt) {
    AddBox("Ground", "Terrain", {0, -0.5f, 0}, {200, 1, 200});
    eng::GameObject* depot = engine.Instantiate(engine.FindTemplate("SupplyDepot"), {20, 0, 10}, eng::QuatIdentity());
    // The ground's top is at y 0 (its centre at -0.5 plus half its height), so the truck starts
    // just above it.
    eng::GameObject* truck = engine.Instantiate(engine.FindTemplate("Truck"), {0, 0.05f, 0}, eng::QuatIdentity());
    ASSERT_NE(depot, nullptr);
    ASSERT_NE(truck, nullptr);
    eng::Ref<eng::GameObject> truckRef = truck, depotRef = depot;
    Run(3);
    EXPECT_TRUE(truckRef);
    EXPECT_GT(truck->transform().position().x, 3);  // on its way, turned toward the depot
    // The depot is about 22 units away, so the truck is still driving at 3 s and has to arrive
    // within 9 s in all.
    Run(6);
    EXPECT_FALSE(truckRef);
    EXPECT_FALSE(depotRef);
    EXPECT_NE(engine.Find("TruckWreck"), nullptr);
    EXPECT_EQ(Coins(), 0);  // a truck pays nothing
}

TEST_F(PropsTest, TreeFallsAwayFromTheTankThatHitsItAndOnlyTheFirstCallCounts) {
    PlacePlayer({0, 0, -5});
    eng::GameObject* tree = AddBox("Tree", "Untagged", {0, 2, 0}, {0.6f, 4, 0.6f});
    // The checks follow the tree's back, which starts 180° from up and turns toward +z, away from
    // the player at z -5.
    tree->transform().SetRotation(eng::Euler(-90, 0, 0));  // forward up: its back points down
    auto* stumble = tree->AddComponent<stumbleTree>();
    stumble->tree = tree;
    tree->AddComponent<TreeHitter>();
    Run(0.02f);
    // The fall has to start from this message. The direct call after it asks for kVecRight, so
    // ending on kVecForward proves that the first direction held.
    tree->SendMessage("OnDamage", 10.0f);  // a blast, the tank south of it
    stumble->RotationTree(eng::kVecRight);  // a later call in another direction is ignored
    Run(0.75f);
    // Starting at 180° from up, a swing of 45° leaves 135°.
    EXPECT_NEAR(eng::AngleBetween(-tree->transform().forward(), eng::kVecUp), 135, 2);  // 45° of its 90° fall
    Run(1);
    EXPECT_NEAR(eng::AngleBetween(-tree->transform().forward(), eng::kVecForward), 0, 0.5f);
    // One more second shows that the fall stops at 90° instead of turning on.
    Run(1);
    EXPECT_NEAR(eng::AngleBetween(-tree->transform().forward(), eng::kVecForward), 0, 0.5f);  // at rest
}

TEST_F(PropsTest, BuildingFallsOnlyForThePlayerAndLogsEveryEntry) {
    eng::GameObject* building = AddBox("Building", "Untagged", {0, 5, 0}, {6, 10, 6});
    auto* buildingBody = building->AddComponent<eng::Rigidbody>();
    buildingBody->isKinematic = true;
    buildingBody->SetKinematic(true);
    eng::GameObject* trigger = engine.CreateObject("Zone", building);
    auto* zone = trigger->AddComponent<eng::BoxCollider>();
    zone->size = {14, 4, 14};
    // The building's centre is at y 5, so the zone spans y 0 to 4 and x -7 to 7, 4 units beyond
    // the walls on either side.
    zone->center = {0, -3, 0};  // round the building's foot
    zone->isTrigger = true;
    zone->Refresh();
    building->AddComponent<BuildingFall>();
    AddBox("Ground", "Terrain", {0, -0.5f, 0}, {100, 1, 100});
    eng::GameObject* crate = Mover("Crate", "Untagged", {12, 1, 0});
    Run(0.02f);
    // The crate's near face starts at x 11 and the zone ends at x 7, so at 8 units a second it
    // enters after half a second. The tank later does the same from the other side.
    Push(crate, {-8, 0, 0});
    Run(1);
    EXPECT_TRUE(buildingBody->isKinematic);
    eng::GameObject* tank = Mover("Tank", "Player", {-12, 1, 0});
    Run(0.02f);
    Push(tank, {8, 0, 0});
    Run(1);
    EXPECT_FALSE(buildingBody->isKinematic);
    int lines = 0;
    // The line looked for is the tag, "Player"; the object itself is named "Tank".
    for (const std::string& line : engine.log().Captured())
        if (line == "Player") ++lines;
    EXPECT_EQ(lines, 2);
}

struct FadeCase {
    float fadeTime;
    float afterOneSecond;  ///< intensity left of 4, once the delay is over
};

TEST_F(PropsTest, FadeLightTakesAbsoluteFadeTimesAndZeroMeansWithinASecond) {
    // From 4, a time of -2 counts as 2 s and leaves 4 × (1 - 1/2) = 2 after one second; a time of
    // 4 leaves 4 × (1 - 1/4) = 3. Zero has to be dark by then.
    for (FadeCase c : {FadeCase{0, 0}, FadeCase{-2, 2}, FadeCase{4, 3}}) {
        SCOPED_TRACE(c.fadeTime);
        eng::GameObject* holder = engine.CreateObject("Flare");
        eng::GameObject* lamp = engine.CreateObject("Lamp", holder);
        lamp->AddComponent<eng::Light>()->intensity = 4;
        auto* fade = lamp->AddComponent<FadeLight>();
        fade->delay = 0.5f;
        fade->fadeTime = c.fadeTime;
        eng::Ref<eng::GameObject> holderRef = holder;
        Run(0.52f);  // first activation and the delay
        Run(1);
        // The margin covers a frame or two of offset: 0.02 s of the 2 s fade is worth 0.04.
        EXPECT_NEAR(lamp->GetComponent<eng::Light>()->intensity, c.afterOneSecond, 0.09f);
        if (c.fadeTime == 0) {
            // The light is out at about 1.5 s, which puts the parent's end near 6.5 s. The two
            // checks fall at 6.32 s and 6.72 s, on either side of it.
            Run(4.8f);
            EXPECT_TRUE(holderRef);  // the parent goes 5 s after the light went out
            Run(0.4f);
            EXPECT_FALSE(holderRef);
        } else {
            // These lights are still fading, so their holder is removed by hand before the next
            // case builds its own.
            engine.Destroy(holder);
            Run(0.02f);
        }
    }
}

TEST_F(PropsTest, FadeLightWithoutALightRemovesItself) {
    eng::GameObject* o = engine.CreateObject("Nothing");
    o->AddComponent<FadeLight>();
    Run(0.04f);
    // The component alone goes; the object stays and can still be asked.
    EXPECT_EQ(o->GetComponent<FadeLight>(), nullptr);
}

TEST_F(PropsTest, FlashLightDimsTheLightItHasEvenAfterOneIsReplaced) {
    eng::GameObject* lamp = engine.CreateObject("Flash");
    auto* first = lamp->AddComponent<eng::Light>();
    first->intensity = 4;
    // The light loses LightMult per second: 4 - 2 × 0.5 = 3.
    lamp->AddComponent<FlashLightT>()->LightMult = 2;
    Run(0.5f);
    EXPECT_NEAR(first->intensity, 3, 0.05f);

    engine.Destroy(first);
    // This frame runs with no light on the object. The component has to get through it and then
    // find the new light, not hold on to the destroyed one.
    Run(0.02f);
    auto* second = lamp->AddComponent<eng::Light>();
    second->intensity = 4;
    Run(0.5f);
    EXPECT_NEAR(second->intensity, 3, 0.05f);
}

TEST_F(PropsTest, WaterFloatRotatorsAndTimedRemoval) {
    eng::GameObject* buoy = engine.CreateObject("Buoy");
    buoy->transform().SetPosition({3, 2, 4});
    buoy->AddComponent<WaterFloat>();
    eng::GameObject* still = engine.CreateObject("Still");
    still->AddComponent<RotateTanks>();
    eng::GameObject* turntable = engine.CreateObject("Turntable");
    turntable->AddComponent<RotateTanks>()->speed = 30;
    eng::GameObject* wreck = engine.CreateObject("Wreck");
    wreck->AddComponent<AutoDestruct>()->lifeCycle = 1;
    eng::Ref<eng::GameObject> wreckRef = wreck;
    // The time falls just short of the wreck's 1 s life; the 0.2 s run further down takes it past.
    Run(0.9f);
    // The height goes from 2 to 15.5 while x and z stay as placed.
    EXPECT_EQ(buoy->transform().position(), Vec3(3, 15.5f, 4));
    // The speed is left at its default here, and the comparison is exact: not even a slight turn
    // is allowed.
    EXPECT_EQ(still->transform().rotation(), eng::QuatIdentity());
    // 30° a second for 0.9 s is 27°; the margin is a little over one 0.02 s step of 0.6°.
    EXPECT_NEAR(eng::SignedAngle(eng::kVecForward, turntable->transform().forward(), eng::kVecUp), 27, 0.7f);
    EXPECT_TRUE(wreckRef);
    Run(0.2f);
    EXPECT_FALSE(wreckRef);
}

}  // namespace
}  // namespace enemies_test
