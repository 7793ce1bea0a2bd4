// Wheel colliders on a four-wheeled cart: suspension, drive, brake, rolling, hanging wheels.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/physics/primitive_colliders.h"
#include "platform/physics/wheel_collider.h"
#include "tests/physics/physics_fixture.h"

namespace {

using eng::Vec3;

// Stands a 400 kg box on four sprung wheels, steps the scene and compares what the wheels and the
// body report with figures worked out from the cart's constants. MakeCart builds the cart and
// hands back plain pointers into the scene, which the tests read and write directly between calls
// to Simulate. Readings such as grounding, compression and drop come from stepping, so the tests
// that drive or push the cart first let it drop and settle. The friction curve is checked on its
// own, without a scene.
struct Cart {
    eng::GameObject* root = nullptr;
    eng::Rigidbody* body = nullptr;
    std::array<eng::WheelCollider*, 4> wheels{};
};

// kTarget is a fraction of kTravel, not a length: 0.5 of 0.3 puts the spring's unloaded point at a
// compression of 0.15.
constexpr float kMass = 400, kSpring = 20000, kDamper = 3000, kTravel = 0.3f, kTarget = 0.5f, kRadius = 0.4f;

Cart MakeCart(PhysicsScene& s, Vec3 position) {
    Cart c;
    c.root = s.Box("Cart", position, {2, 0.5f, 3}, kMass);
    c.body = c.root->GetComponent<eng::Rigidbody>();
    int i = 0;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.2f, 1.2f}) {
            auto* o = s.engine.CreateObject("Wheel", c.root);
            // The box's underside is 0.25 below its centre, so the mounts sit 0.05 beneath it. The
            // height checks below rely on this 0.3.
            o->transform().SetLocalPosition({x, -0.3f, z});
            auto* w = o->AddComponent<eng::WheelCollider>();
            w->radius = kRadius;
            w->suspensionDistance = kTravel;
            w->suspensionSpring = {kSpring, kDamper, kTarget};
            w->mass = 10;
            c.wheels[i++] = w;
        }
    return c;
}

TEST(Wheels, CartSettlesWhereTheSpringCarriesItsWeight) {
    PhysicsScene s;
    s.Floor();
    Cart cart = MakeCart(s, {0, 1.2f, 0});
    s.Simulate(4);
    // Each wheel carries 400 * 9.81 / 4 = 981, which a spring of 20000 answers with 0.049 beyond
    // its target of 0.15, so the compression comes to about 0.199.
    const float expected = kTarget * kTravel + kMass * 9.81f / (4 * kSpring);
    for (auto* w : cart.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->compression(), expected, 0.01f);
        eng::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, kMass * 9.81f / 4, 30);
        EXPECT_EQ(&hit.collider->gameObject(), s.engine.Find("Floor"));
    }
    EXPECT_LT(eng::Length(cart.body->velocity()), 0.02f);
    // Added up from the floor at y = 0: radius 0.4, the travel left over (0.3 - 0.199 = 0.101) and
    // the 0.3 from mount to body centre give about 0.801.
    EXPECT_NEAR(cart.root->transform().position().y, 0.3f + kTravel + kRadius - expected, 0.01f);
}

TEST(Wheels, SuspensionRaysPassTheirOwnBodyAndTriggersBy) {
    PhysicsScene s;
    s.Floor();
    Cart cart = MakeCart(s, {0, 1.2f, 0});
    // across every wheel's ray: a plate of the cart's own body, a trigger that follows the cart, and a
    // trigger zone on the ground
    s.Box("Skirt", {0, -0.45f, 0}, {2.2f, 0.05f, 3.4f}, 0, cart.root);
    s.Box("Sight", {0, -0.55f, 0}, {2.2f, 0.05f, 3.4f}, 0, cart.root)->GetComponent<eng::BoxCollider>()->isTrigger = true;
    // The zone fills y 0.2 to 0.3, between the floor and the settled wheel centres at 0.4, so a
    // ray stopping there would change both the collider reported and the compression.
    s.Box("Zone", {0, 0.25f, 0}, {10, 0.1f, 10})->GetComponent<eng::BoxCollider>()->isTrigger = true;
    s.Simulate(4);
    const float expected = kTarget * kTravel + kMass * 9.81f / (4 * kSpring);
    for (auto* w : cart.wheels) {
        eng::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(&hit.collider->gameObject(), s.engine.Find("Floor"));
        EXPECT_NEAR(w->compression(), expected, 0.01f);
    }
}

TEST(Wheels, TheSuspensionDropOfTheLastStepPlacesAVisibleWheelOnTheGround) {
    PhysicsScene s;
    s.Floor();
    Cart cart = MakeCart(s, {0, 1.2f, 0});
    float drop = 0;
    EXPECT_FALSE(cart.wheels[0]->GetSuspensionDrop(drop)) << "no step yet";
    s.Simulate(2);
    for (auto* w : cart.wheels) {
        ASSERT_TRUE(w->GetSuspensionDrop(drop));
        Vec3 centre = w->transform().TransformPoint(w->center) - w->transform().up() * drop;
        EXPECT_NEAR(centre.y, kRadius, 2e-3f) << "one radius above the floor";
        EXPECT_NEAR(drop, kTravel - w->compression(), 1e-4f);
    }
    cart.body->isKinematic = true;
    s.Simulate(0.04f);
    EXPECT_FALSE(cart.wheels[0]->GetSuspensionDrop(drop)) << "a kinematic body's wheels cast no ray";
    // Lifted while still kinematic, then released for one short step: the cart has no time to fall
    // back within reach of the floor.
    cart.root->transform().SetPosition({0, 10, 0});
    cart.body->isKinematic = false;
    s.Simulate(0.02f);
    ASSERT_TRUE(cart.wheels[0]->GetSuspensionDrop(drop));
    EXPECT_FLOAT_EQ(drop, kTravel) << "no ground: full travel";
}

TEST(Wheels, MotorTorqueDrivesAndWheelsRollAtGroundSpeed) {
    PhysicsScene s;
    s.Floor(200);
    Cart cart = MakeCart(s, {0, 1.0f, 0});
    s.Simulate(1.5f);
    for (auto* w : cart.wheels) w->motorTorque = 200;
    s.Simulate(2);
    Vec3 v = cart.body->velocity();
    EXPECT_GT(cart.root->transform().position().z, 1);
    EXPECT_GT(v.z, 1);
    EXPECT_LT(std::abs(v.x), 0.05f) << "it drives straight";
    // Speed over circumference, in turns per minute: at 2 units a second, 2 / 2.513 * 60 is about
    // 48. The 5% tolerance leaves room for the slip that drive needs.
    const float rollingRpm = v.z / (2 * 3.14159265f * kRadius) * 60;
    for (auto* w : cart.wheels) EXPECT_NEAR(w->rpm(), rollingRpm, rollingRpm * 0.05f);
    for (auto* w : cart.wheels) w->motorTorque = -600;
    // Long enough to use up the forward speed from the first run before the cart can gather speed
    // backwards.
    s.Simulate(3);
    EXPECT_LT(cart.body->velocity().z, -0.5f) << "negative torque drives backwards";
}

TEST(Wheels, LockedBrakesHoldACartOnASlopeThatItRollsDownOtherwise) {
    for (float brake : {eng::kInfinity, 0.0f}) {
        // A new scene for each brake value, so the free cart doesn't start from where the braked
        // one stopped.
        PhysicsScene s;
        auto* ramp = s.Box("Ramp", {0, -0.5f, 0}, {40, 1, 40});
        ramp->transform().SetRotation(eng::Euler(-8, 0, 0));  // rising towards -z
        Cart cart = MakeCart(s, {0, 1.0f, 0});
        for (auto* w : cart.wheels) w->brakeTorque = brake;
        s.Simulate(1);
        // Taken after a second of settling, so the drop onto the ramp doesn't count as movement.
        // An unbraked cart may already be rolling here.
        float start = cart.root->transform().position().z;
        s.Simulate(2);
        float moved = std::abs(cart.root->transform().position().z - start);
        if (brake > 0)
            EXPECT_LT(moved, 0.05f) << "held by the brakes";
        else
            EXPECT_GT(moved, 0.5f) << "rolls down";
    }
}

TEST(Wheels, SidewaysGripStopsASideSlide) {
    PhysicsScene s;
    s.Floor();
    Cart cart = MakeCart(s, {0, 1.0f, 0});
    s.Simulate(1.5f);
    // The wheels roll along z, so a speed along x is purely sideways. It is set once they stand on
    // the floor, since a hanging wheel has nothing to grip.
    cart.body->SetVelocity({3, 0, 0});
    s.Simulate(1.5f);
    EXPECT_LT(std::abs(cart.body->velocity().x), 0.05f);
}

TEST(Wheels, ADynamicGroundTakesTheOppositePush) {
    // A cart drives on a deck that slides freely on the floor: what drives the cart forward
    // pushes the deck back, so their momenta stay opposite and equal.
    PhysicsScene s;
    s.Floor()->GetComponent<eng::BoxCollider>()->friction = 0;
    constexpr float kDeckMass = 2000;
    auto* deck = s.Box("Deck", {0, 0.25f, 0}, {30, 0.5f, 30}, kDeckMass);
    // With no friction between deck and floor, nothing outside the pair pushes along z, which is
    // what makes the two momenta comparable.
    deck->GetComponent<eng::BoxCollider>()->friction = 0;
    Cart cart = MakeCart(s, {0, 1.5f, 0});
    s.Simulate(1.5f);
    for (auto* w : cart.wheels) w->motorTorque = 300;
    s.Simulate(1);
    const float cartMomentum = kMass * cart.body->velocity().z;
    const float deckMomentum = kDeckMass * deck->GetComponent<eng::Rigidbody>()->velocity().z;
    // Needed beside the next check, which two bodies at rest would also pass. A cart at 1 unit a
    // second has momentum 400 and should leave the deck at -0.2.
    EXPECT_GT(cartMomentum, 200);
    EXPECT_NEAR(deckMomentum, -cartMomentum, 0.01f * cartMomentum);
}

TEST(Wheels, WheelWithoutGroundHangsAtFullTravelAndSpinsDown) {
    PhysicsScene s;
    Cart cart = MakeCart(s, {0, 10, 0});
    // Keeps the cart hanging in place, while the wheels' own spin still has to advance.
    cart.body->isKinematic = true;
    cart.wheels[0]->motorTorque = 50;
    s.Simulate(0.5f);
    for (auto* w : cart.wheels) {
        EXPECT_FALSE(w->isGrounded());
        Vec3 p;
        eng::Quat q;
        w->GetWorldPose(p, q);
        Vec3 expected = w->transform().position() - w->transform().up() * kTravel;
        EXPECT_NEAR(eng::Distance(p, expected), 0, 1e-4f);
    }
    EXPECT_GT(cart.wheels[0]->rpm(), 1) << "a free wheel turns under its motor";
    cart.wheels[0]->motorTorque = 0;
    // An endless brake must stop the wheel dead, hence the exact comparison with 0 below.
    cart.wheels[0]->brakeTorque = eng::kInfinity;
    s.Simulate(0.04f);
    EXPECT_EQ(cart.wheels[0]->rpm(), 0);
}

TEST(Wheels, WheelsOfAKinematicBodyLookForNoGround) {
    PhysicsScene s;
    s.Floor();
    // The mounts are 0.2 above the floor, well within travel plus radius (0.7), so only the
    // kinematic body explains a wheel without ground.
    Cart cart = MakeCart(s, {0, 0.5f, 0});
    cart.body->isKinematic = true;
    s.Simulate(0.2f);
    for (auto* w : cart.wheels) EXPECT_FALSE(w->isGrounded()) << "a kinematic body takes no wheel forces";
}

TEST(Wheels, FrictionCurveShape) {
    // Rises in a line to 5000 at slip 1, falls in a line to 2500 at slip 2 and stays there: slip
    // 1.5 lies halfway down, at 3750. Evaluate ignores the sign of the slip.
    eng::WheelFrictionCurve c{1, 5000, 2, 2500, 1};
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2500);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 5000);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3750);
    EXPECT_FLOAT_EQ(c.Evaluate(-3), 2500);
    EXPECT_FLOAT_EQ(c.Grip(0.1f), 5000) << "sticking: the peak is available";
    EXPECT_FLOAT_EQ(c.Grip(3), 2500);
    eng::WheelFrictionCurve backwards{1, -5000, 2, -2500, 1};
    EXPECT_FLOAT_EQ(backwards.Grip(0), 5000) << "negative values act as their magnitude";
}

}  // namespace
