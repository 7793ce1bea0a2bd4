// Rigid bodies: resting, kinematic switch, frozen rotation, forces, explosions, compound shapes,
// moved scenery, continuous collision.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace {

using eng::Vec3;

// A box starts well above uneven ground and must be at rest after 6 seconds. Ground height is
// looked up under its final x and z, not under the drop point, because it may roll or slide
// downhill first.
TEST(Bodies, BoxDroppedOnHillyTerrainComesToRestOnIt) {
    PhysicsScene s;
    eng::TerrainCollider* terrain = s.Terrain(100, 8, 1);
    Vec3 drop{7, 12, -5};
    auto* box = s.Box("Box", drop, {1, 1, 1}, 2);
    s.Simulate(6);
    auto* rb = box->GetComponent<eng::Rigidbody>();
    EXPECT_LT(eng::Length(rb->velocity()), 0.05f);
    Vec3 p = box->transform().position();
    float ground = terrain->HeightAtWorld(p.x, p.z);
    EXPECT_GT(p.y, ground) << "it did not sink into the ground";
    // From the centre of a unit cube to a corner is about 0.87, so on fairly level ground a limit
    // of 1 admits a face, an edge or a corner touching down, but not a box left hanging in the
    // air.
    EXPECT_LT(p.y, ground + 1.0f) << "it rests on the ground: its centre within a box diagonal above it";
}

TEST(Bodies, DragTakesItsShareOfTheVelocityEveryStepOfTheEnginesFixedStep) {
    PhysicsScene s;
    s.engine.time().fixedDeltaTime = 0.01f;  // not the usual 0.02: drag must follow the step
    auto* ball = s.Sphere("Ball", {0, 5, 0}, 0.5f, 1);
    auto* body = ball->GetComponent<eng::Rigidbody>();
    body->useGravity = false;
    body->drag = 10;
    // This first tick runs with the ball at rest and gravity off, so the velocity set next is
    // slowed only by the steps counted below.
    s.engine.Tick(0.02f);
    body->SetVelocity({10, 0, 0});
    for (int i = 0; i < 25; ++i) s.engine.Tick(0.02f);  // 50 steps
    // Fifty steps divide 10 by 1.1 to the 50th, leaving about 0.085. Using a 0.02 step instead
    // would give 25 divisions by 1.2 and about 0.105, which the tolerance of 0.005 rejects.
    // Multiplying by 1 - 0.1 each step would give about 0.052 and fail too.
    EXPECT_NEAR(body->velocity().x, 10 * std::pow(1 + 10 * 0.01f, -50.0f), 0.005f) << "v / (1 + drag × step) each step";
}

TEST(Bodies, GravityPullsAlongMinusYAtNineEightyOne) {
    PhysicsScene s;
    auto* ball = s.Sphere("Ball", {0, 100, 0}, 0.5f, 1);
    s.Simulate(1);
    EXPECT_NEAR(ball->GetComponent<eng::Rigidbody>()->velocity().y, -9.81f, 0.1f);
    // The tolerance leaves room for stepping: a solver that updates velocity before position, at
    // 0.02 s a step, falls about 5.00 in the first second where the formula gives 4.905.
    EXPECT_NEAR(ball->transform().position().y, 100 - 0.5f * 9.81f, 0.25f);
}

TEST(Bodies, KinematicBodyStaysWhereItIsPutUntilSwitchedToDynamic) {
    PhysicsScene s;
    s.Floor();
    auto* box = s.Box("Box", {0, 5, 0}, {1, 1, 1}, 1);
    auto* rb = box->GetComponent<eng::Rigidbody>();
    rb->SetKinematic(true);
    s.Simulate(1);
    // Compared as equal floats, because a kinematic body must not drift at all under gravity, not
    // even by one step's fall.
    EXPECT_FLOAT_EQ(box->transform().position().y, 5);
    box->transform().SetPosition({2, 4, 0});  // moved by code, it follows
    s.Simulate(0.2f);
    EXPECT_FLOAT_EQ(box->transform().position().x, 2);
    rb->SetKinematic(false);
    // The fall from 4 to a centre height of 0.5 takes about 0.85 s, so 2 s leaves over a second to
    // settle.
    s.Simulate(2);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(box->transform().position().x, 2, 0.05f);
}

// Runs the same off-centre push twice, each in a fresh scene, so the frozen case starts with no
// motion left over from the free one.
TEST(Bodies, ImpulseAtAPointSpinsAFreeBodyButNotAFrozenOne) {
    for (bool frozen : {false, true}) {
        PhysicsScene s;
        auto* box = s.Box("Box", {0, 0, 0}, {1, 1, 1}, 2);
        auto* rb = box->GetComponent<eng::Rigidbody>();
        rb->useGravity = false;
        rb->freezeRotation = frozen;
        // An impulse of 4 along z at a lever arm of 0.5 along x gives an angular impulse of 2
        // about y. A unit cube of mass 2 has inertia 1/3, so the free box should spin at about 6
        // rad/s, well over the 1 asked for below.
        rb->AddForceAtPosition({0, 0, 4}, {0.5f, 0, 0}, eng::ForceMode::Impulse);
        // Read before any step runs: an impulse changes the velocity at once, and freezing
        // rotation must not reduce the linear part.
        EXPECT_NEAR(rb->velocity().z, 2, 1e-4f) << "impulse over mass";
        s.Simulate(0.5f);
        if (frozen)
            EXPECT_NEAR(eng::AngleBetween(box->transform().rotation(), eng::QuatIdentity()), 0, 1e-3f);
        else
            EXPECT_GT(eng::Length(rb->angularVelocity()), 1);
    }
}

TEST(Bodies, ContinuousForceActsOverOneStep) {
    PhysicsScene s;
    auto* box = s.Box("Box", {0, 0, 0}, {1, 1, 1}, 4);
    auto* rb = box->GetComponent<eng::Rigidbody>();
    rb->useGravity = false;
    s.Simulate(0.02f);  // first step: the body is in the world
    rb->AddForce({40, 0, 0});  // 40 N on 4 kg for 0.02 s
    s.engine.Tick(0.02f);
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);
    // No force is added before this tick. Had the earlier 40 N been kept, the velocity would now
    // read 0.4.
    s.engine.Tick(0.02f);
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f) << "the force is used up by the step";
}

TEST(Bodies, ExplosionPushesAwayFallsOffWithDistanceAndLiftsWithTheModifier) {
    PhysicsScene s;
    auto* near = s.Box("Near", {2, 0, 0}, {1, 1, 1}, 1);
    auto* far = s.Box("Far", {0, 0, 6}, {1, 1, 1}, 1);
    auto* outside = s.Box("Outside", {-20, 0, 0}, {1, 1, 1}, 1);
    for (auto* o : {near, far, outside}) o->GetComponent<eng::Rigidbody>()->useGravity = false;
    // With mass 1 the velocity equals the impulse, so the checks can read the falloff straight
    // from it without a step.
    for (auto* o : {near, far, outside})
        o->GetComponent<eng::Rigidbody>()->AddExplosionForce(10, {0, 0, 0}, 10, 1, eng::ForceMode::Impulse);
    Vec3 vn = near->GetComponent<eng::Rigidbody>()->velocity();
    Vec3 vf = far->GetComponent<eng::Rigidbody>()->velocity();
    EXPECT_GT(vn.x, 0);
    EXPECT_GT(vn.y, 0) << "the upward modifier lifts";
    EXPECT_GT(vf.z, 0);
    EXPECT_GT(eng::Length(vn), eng::Length(vf)) << "nearer bodies are pushed harder";
    // Distance is taken from the blast centre to the body's centre, 2 of the radius 10, which
    // gives 8. The upward modifier may tilt the push but must not change its strength or the
    // distance used.
    EXPECT_NEAR(eng::Length(vn), 10 * (1 - 2.0f / 10), 1e-3f) << "linear falloff with the distance from the centre";
    EXPECT_EQ(outside->GetComponent<eng::Rigidbody>()->velocity(), Vec3(0));
}

TEST(Bodies, ChildCollidersMoveWithTheirBodyAndFollowTurningChildren) {
    PhysicsScene s;
    auto* root = s.engine.CreateObject("Tank");
    root->AddComponent<eng::Rigidbody>()->isKinematic = true;
    root->AddComponent<eng::BoxCollider>()->size = {2, 1, 3};
    auto* turret = s.Box("Turret", {0, 1, 0}, {1, 0.5f, 1}, 0, root);
    auto* barrel = s.Box("Barrel", {0, 0, 1.5f}, {0.2f, 0.2f, 2}, 0, turret);
    s.Simulate(0.02f);
    // The barrel hangs two levels below the root, yet its collider must belong to the body at the
    // top.
    ASSERT_EQ(barrel->GetComponent<eng::BoxCollider>()->attachedRigidbody(), root->GetComponent<eng::Rigidbody>());

    root->transform().SetPosition({10, 0, 0});
    turret->transform().SetLocalRotation(eng::Euler(0, 90, 0));  // the barrel now points along +x
    s.Simulate(0.02f);
    eng::RaycastHit hit;
    // The turned barrel is centred at x = 11.5 and spans 10.5 to 12.5, so a ray at x = 12 meets
    // its side at z = -0.1. Unturned, it would lie around x = 10 and the ray would miss.
    ASSERT_TRUE(s.physics.Raycast({12, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), barrel);
    EXPECT_NEAR(hit.point.z, -0.1f, 1e-3f);
}

TEST(Bodies, SceneryMovedByCodeStopsBodiesWhereItIsNow) {
    // The world keeps the boxes of resting scenery as they are until code moves it.
    PhysicsScene s;
    auto* shelf = s.Box("Shelf", {0, 0, 0}, {4, 1, 4});
    auto* kept = s.Sphere("Kept", {10, 4, 0}, 0.5f, 1);
    auto* dropped = s.Sphere("Dropped", {0, 30, 0}, 0.5f, 1);
    kept->GetComponent<eng::Rigidbody>()->useGravity = false;
    // The shelf stands still for half a second before it moves, while the dropped ball falls only
    // about 1.2 of its 30 units and is still far above it.
    s.Simulate(0.5f);
    shelf->transform().SetPosition({10, 0, 0});
    kept->GetComponent<eng::Rigidbody>()->SetUseGravity(true);
    s.Simulate(3);
    // The shelf's top is at 0.5 and the ball's radius is 0.5, so its centre settles at 1.
    EXPECT_NEAR(kept->transform().position().y, 1, 0.05f) << "it rests on the shelf's new place";
    EXPECT_LT(dropped->transform().position().y, -5) << "nothing is left where the shelf was";
}

TEST(Bodies, ContinuousCollisionStopsAFastSmallBodyThatWouldPassThrough) {
    // A small ball moves 6 units a step at a thin wall or at the terrain: swept, it stops on the near
    // side; not swept, it passes through between two steps.
    struct Case {
        const char* what;
        bool terrain;
        bool swept;
    };
    for (const Case c : {Case{"wall", false, true}, Case{"wall", false, false}, Case{"terrain", true, true},
                         Case{"terrain", true, false}}) {
        PhysicsScene s;
        Vec3 start{0, 3, 0}, velocity{0, 0, 300};
        if (c.terrain) {
            s.FlatGround();
            velocity = {0, -300, 0};
        } else {
            s.Box("Wall", {0, 3, 10}, {10, 10, 0.2f});
        }
        auto* ball = s.Sphere("Ball", start, 0.1f, 1);
        auto* body = ball->GetComponent<eng::Rigidbody>();
        body->useGravity = false;
        body->continuousCollision = c.swept;
        s.Simulate(0.1f);
        // From z = 0 the unswept ball stands at 6 and then 12, never touching the wall between 9.9
        // and 10.1. Over the terrain it goes from y = 3 to -3 in one step.
        body->SetVelocity(velocity);
        s.Simulate(0.3f);
        const Vec3 p = ball->transform().position();
        const bool through = c.terrain ? p.y < 0 : p.z > 10;
        EXPECT_EQ(through, !c.swept) << c.what << (c.swept ? ", swept" : ", not swept") << ": at " << p.x << ", " << p.y
                                     << ", " << p.z;
    }
}

}  // namespace
