// Contact-begin and trigger-enter events.
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace {

using eng::Vec3;

// Attaches an event probe to both partners of a touch, lets gravity bring them together and reads
// what each probe recorded. The probe stores each event, then adds to an outside tally if it has
// one, and only then requests its own object's destruction if told to. The tests pin down who
// hears of a touch, how often, with which colliders, and what ignoring a pair, using a trigger or
// destroying an object in its handler changes.
TEST(Contacts, BeginFiresOncePerTouchOnBothObjects) {
    PhysicsScene s;
    auto* floor = s.Floor();
    auto* box = s.Box("Box", {0, 2, 0}, {1, 1, 1}, 1);
    auto* onFloor = floor->AddComponent<EventProbe>();
    auto* onBox = box->AddComponent<EventProbe>();
    s.Simulate(3);  // falls, touches, rests
    ASSERT_EQ(onBox->contacts.size(), 1u);
    ASSERT_EQ(onFloor->contacts.size(), 1u);
    const eng::ContactInfo& c = onBox->contacts[0];
    EXPECT_EQ(c.other, floor);
    EXPECT_EQ(c.ownCollider, box->GetComponent<eng::Collider>());
    EXPECT_EQ(c.otherCollider, floor->GetComponent<eng::Collider>());
    EXPECT_NEAR(c.point.y, 0, 0.05f) << "first contact point on the floor";
    EXPECT_GT(c.normal.y, 0.9f) << "from the floor towards the box";
    // The box's underside falls 1.5 before touching, which gives about sqrt(2 × 9.81 × 1.5) = 5.4
    // downwards. The velocity reported is the one before the impact was resolved, not the resting
    // one.
    EXPECT_LT(c.relativeVelocity.y, -4) << "it came down fast";
    EXPECT_EQ(onFloor->contacts[0].other, box);

    // Resting produced no further events; the contact has to end before another begin can fire.
    box->transform().SetPosition({0, 2, 0});  // lift it: a new touch
    s.Simulate(2);
    EXPECT_EQ(onBox->contacts.size(), 2u);
}

TEST(Contacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    PhysicsScene s;
    s.Floor();
    auto* tank = s.Box("Tank", {0, 3, 0}, {1, 1, 1}, 5);
    // Its underside starts at 3 - 1 - 0.1 = 1.9 while the tank's own box ends at 2.5, so the floor
    // meets only the skid.
    auto* skid = s.Box("Skid", {0, -1, 0}, {1, 0.2f, 1}, 0, tank);  // the lowest shape
    auto* onTank = tank->AddComponent<EventProbe>();
    auto* onSkid = skid->AddComponent<EventProbe>();
    s.Simulate(2);
    ASSERT_EQ(onSkid->contacts.size(), 1u);
    ASSERT_EQ(onTank->contacts.size(), 1u) << "the body hears of its child's contact";
    // The parent's event still names the child's collider as its own, which tells a handler which
    // part was struck.
    EXPECT_EQ(onTank->contacts[0].ownCollider, skid->GetComponent<eng::Collider>());
}

TEST(Contacts, AnObjectMayDestroyItselfInItsOwnHandler) {
    PhysicsScene s;
    auto* floor = s.Floor();
    auto* onFloor = floor->AddComponent<EventProbe>();
    auto* shell = s.Sphere("Shell", {0, 1, 0}, 0.2f, 1);
    shell->AddComponent<EventProbe>()->destroySelfOnContact = true;
    // The reference turns false once the object is destroyed; the raw pointer must not be used
    // after the simulation.
    eng::Ref<eng::GameObject> ref(shell);
    s.Simulate(1);
    EXPECT_FALSE(ref) << "destroyed at the end of its frame";
    EXPECT_EQ(onFloor->contacts.size(), 1u);
    // The floor has no rigid body, so a count of 0 means the shell's body left the physics world
    // with its object.
    EXPECT_EQ(s.physics.bodyCount(), 0u);
}

TEST(Contacts, IgnoredPairsPassThroughEachOther) {
    PhysicsScene s;
    auto* floor = s.Floor();
    auto* box = s.Box("Box", {0, 2, 0}, {1, 1, 1}, 1);
    s.physics.IgnoreCollision(*box->GetComponent<eng::Collider>(), *floor->GetComponent<eng::Collider>());
    // Asked with the pair swapped: ignoring holds in either order.
    EXPECT_TRUE(s.physics.IsCollisionIgnored(*floor->GetComponent<eng::Collider>(), *box->GetComponent<eng::Collider>()));
    auto* probe = box->AddComponent<EventProbe>();
    s.Simulate(1.5f);
    EXPECT_LT(box->transform().position().y, -1);
    EXPECT_TRUE(probe->contacts.empty());
}

TEST(Triggers, EnterFiresOnceForBothAndNothingCollides) {
    PhysicsScene s;
    auto* zone = s.Box("Zone", {0, 0, 0}, {4, 1, 4});
    zone->GetComponent<eng::BoxCollider>()->isTrigger = true;
    auto* onZone = zone->AddComponent<EventProbe>();
    auto* ball = s.Sphere("Ball", {0, 3, 0}, 0.25f, 1);
    auto* onBall = ball->AddComponent<EventProbe>();
    // Free fall for 1.2 s covers about 7 units, so the ball enters the zone, spends several steps
    // inside and leaves it again, yet the enter event is expected once.
    s.Simulate(1.2f);  // falls through the zone
    EXPECT_LT(ball->transform().position().y, -1) << "a trigger does not stop anything";
    ASSERT_EQ(onZone->triggers.size(), 1u);
    ASSERT_EQ(onBall->triggers.size(), 1u);
    EXPECT_EQ(onZone->triggers[0].other, ball);
    EXPECT_EQ(onBall->triggers[0].other, zone);
    EXPECT_TRUE(onZone->contacts.empty() && onBall->contacts.empty());
}

}  // namespace

namespace {

TEST(Contacts, AnObjectWhoseDestructionWasRequestedHearsNoMoreContacts) {
    PhysicsScene s;
    // The inner edges are at x = -0.4 and 0.4, a gap of 0.8 for a ball 1 wide. Centred between
    // them, the ball reaches both edges at the same height, hence in the same step.
    auto* left = s.Box("Left", {-0.9f, -0.5f, 0}, {1, 1, 4});  // a gap narrower than the ball
    auto* right = s.Box("Right", {0.9f, -0.5f, 0}, {1, 1, 4});
    auto* onLeft = left->AddComponent<EventProbe>();
    auto* onRight = right->AddComponent<EventProbe>();
    auto* ball = s.Sphere("Ball", {0, 1, 0}, 0.5f, 1);
    auto* onBall = ball->AddComponent<EventProbe>();
    onBall->destroySelfOnContact = true;
    // Lives outside the probe, because the ball and its recorded contacts are gone by the time the
    // result is checked.
    int ballContacts = 0;
    onBall->contactTally = &ballContacts;
    s.engine.Tick(0.02f);
    // Stops at the first contact; the limit of 60 ticks, 1.2 s, keeps a miss from looping forever,
    // while the fall needs only about 0.4 s.
    for (int i = 0; i < 60 && onLeft->contacts.empty(); ++i) s.engine.Tick(0.02f);
    ASSERT_EQ(onLeft->contacts.size(), 1u);
    EXPECT_EQ(onRight->contacts.size(), 1u) << "both edges touched in the same step";
    EXPECT_EQ(ballContacts, 1) << "the ball handled one and was gone for the other";
}

}  // namespace
