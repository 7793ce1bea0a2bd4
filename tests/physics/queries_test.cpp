// Ray casts and sphere overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/primitive_colliders.h"
#include "tests/physics/physics_fixture.h"

namespace {

using eng::Vec3;

// Matches by owning object, so one collider of the object in the list is enough.
bool Has(const std::vector<eng::Collider*>& v, const eng::GameObject* o) {
    return std::any_of(v.begin(), v.end(), [&](eng::Collider* c) { return &c->gameObject() == o; });
}

TEST(Raycast, ReturnsTheNearestHitWithPointNormalAndDistance) {
    PhysicsScene s;
    // The farther box is created first, so returning the first shape made would fail.
    auto* far = s.Box("Far", {0, 0, 10}, {2, 2, 2});
    auto* nearBox = s.Box("Near", {0, 0, 5}, {2, 2, 2}, 3);  // a body: its compound shape is found too
    eng::RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the near box's
    // face is at 5 - 1 = 4, not 2 direction lengths.
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.gameObject(), nearBox);
    EXPECT_EQ(hit.rigidbody(), nearBox->GetComponent<eng::Rigidbody>());
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f)) << "beyond the maximum length";
    // Coming from the other side, the same two boxes must give the other answer, so the result
    // depends on the ray and not on the order of the shapes.
    ASSERT_TRUE(s.physics.Raycast({0, 0, 20}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.gameObject(), far);
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 1, 0}, hit)) << "nothing above";
}

// Asks one identical ray again and again, so an answer kept from an earlier call shows up as soon
// as the scene has changed beneath it.
TEST(Raycast, ARepeatedRaySeesCollidersAddedRemovedAndMovedSinceTheLastAnswer) {
    PhysicsScene s;
    auto* first = s.Box("First", {0, 0, 10}, {2, 2, 2});
    eng::RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), first);
    // No step runs between this box's creation and the next ray: additions, like the switch-off
    // below, must count at once.
    auto* nearer = s.Box("Nearer", {0, 0, 5}, {2, 2, 2});
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "a collider added since";
    EXPECT_EQ(hit.gameObject(), nearer);
    nearer->SetActive(false);
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "one switched off since";
    EXPECT_EQ(hit.gameObject(), first);
    first->transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The box's face was at 10 - 1 = 9 and will be at 19. Unlike adding or switching off, a new
    // position reaches the queries only through the step below.
    EXPECT_NEAR(hit.distance, 9, 1e-3f) << "a move by code shows after the next step";
    s.Simulate(0.02f);
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3f);
}

TEST(Raycast, AmongManyShapesMeetsWhatBulletsOwnRayTestMeets) {
    // Enough colliders for broadphase trees of some depth, moved by code from step to step (so the
    // trees change), some switched off and some added between rays: each ray meets what Bullet's
    // world ray test meets. (Static shapes only: Bullet's own test of a body's compound goes by the
    // compound's box tree, which the world does not keep.)
    PhysicsScene s;
    s.Floor(60);
    // A fixed seed keeps the layout and the rays the same from run to run with a given library, so
    // a failing round and ray number can be found again.
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> across(-40, 40), up(0.5f, 8), size(0.5f, 3);
    std::vector<eng::GameObject*> objects;
    auto place = [&] { return Vec3{across(rng), up(rng), across(rng)}; };
    auto add = [&](int i) {
        const std::string name = "Shape" + std::to_string(i);
        objects.push_back(i % 3 == 0 ? s.Sphere(name, place(), size(rng) / 2)
                                     : s.Box(name, place(), {size(rng), size(rng), size(rng)}));
    };
    for (int i = 0; i < 60; ++i) add(i);
    btCollisionWorld& world = eng::detail::WorldAccess::World(s.physics).world;
    int hits = 0;
    for (int round = 0; round < 4; ++round) {
        // Moves every fourth shape, starting one further on each round, so after four rounds each
        // of the first 60 has been moved once.
        for (size_t i = 0; i < 60; i += 4) objects[i + size_t(round)]->transform().SetPosition(place());
        s.Simulate(0.02f);
        for (int i = 0; i < 120; ++i) {
            // Done halfway through the rays and without a step, so the later 60 rays depend on
            // changes the trees must take in between two queries.
            if (i == 60) {  // a shape gone and two wide slabs come, which many of the rays after meet
                objects[size_t(round) + 1]->SetActive(false);
                for (int k = 0; k < 2; ++k) {
                    // The eight slabs come at falling heights, from 9 in the first round down to
                    // 6.2 in the last, so each pair lies lower than the one before.
                    const Vec3 at{across(rng) / 2, 9 - 0.4f * float(2 * round + k), across(rng) / 2};
                    objects.push_back(s.Box("Slab" + std::to_string(2 * round + k), at, {30, 1, 30}));
                }
            }
            // Starts lie at 12.5 or higher while no shape reaches above 9.5, so no ray begins
            // inside a shape, a case that Raycast treats specially.
            const Vec3 from{across(rng), 12 + up(rng), across(rng)};  // above every shape
            const Vec3 dir = eng::Normalized({across(rng), -4 * up(rng), across(rng)});
            eng::RaycastHit hit;
            const bool met = s.physics.Raycast(from, dir, hit, 200);
            const btVector3 a = eng::detail::ToBt(from), b = eng::detail::ToBt(from + dir * 200.0f);
            btCollisionWorld::ClosestRayResultCallback bullets(a, b);
            // Selects Bullet's GJK convex cast in place of its default cast, so the reference
            // distances come from that algorithm.
            bullets.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(a, b, bullets);
            ASSERT_EQ(met, bullets.hasHit()) << "round " << round << " ray " << i;
            // After a miss on both sides there is no collider or distance to compare.
            if (!met) continue;
            ++hits;
            EXPECT_EQ(hit.collider, eng::detail::ColliderOf(bullets.m_collisionObject, -1))
                << "round " << round << " ray " << i;
            // Bullet reports a fraction of the ray, so it is scaled by the same length of 200
            // given to Raycast.
            EXPECT_NEAR(hit.distance, float(bullets.m_closestHitFraction) * 200, 2e-2f)  // Bullet's cast is that far off
                << "round " << round << " ray " << i;
        }
    }
    // Of 480 rays more than 300 must hit, otherwise the two tests could agree merely by missing
    // nearly everything.
    EXPECT_GT(hits, 300);
}

TEST(Broadphase, GatheredEntriesAreThoseTheTreesOwnBoxWalkMeetsInItsOrder) {
    // Shapes moved by code and by falling between the boxes asked about (so the trees change),
    // one added and one switched off: each box gets the leaves Bullet's walk gets, in its order.
    PhysicsScene s;
    s.Floor(60);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> across(-40, 40), up(0.5f, 8), size(0.5f, 3);
    std::vector<eng::GameObject*> objects;
    // Every fourth shape gets mass 1 and falls, the rest stay static, so both moving and resting
    // entries are present in the trees.
    for (int i = 0; i < 40; ++i)
        objects.push_back(s.Box("Shape" + std::to_string(i), {across(rng), up(rng), across(rng)},
                                {size(rng), size(rng), size(rng)}, i % 4 == 0 ? 1.0f : 0.0f));
    auto& world = eng::detail::WorldAccess::World(s.physics);
    // Records leaves in the order in which Bullet's walk hands them over, which is what the
    // gathered list is measured against.
    struct Collect : btDbvt::ICollide {
        std::vector<const btDbvtNode*> leaves;
        void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
    };
    int met = 0;
    for (int round = 0; round < 6; ++round) {
        objects[size_t(round) * 3 + 1]->transform().SetPosition({across(rng), up(rng), across(rng)});
        // Object 5 is never among those moved by code (1, 4, 7, 10, 13 and 16), so the switch-off
        // is tested on a shape left in place.
        if (round == 2) objects[5]->SetActive(false);
        if (round == 4) objects.push_back(s.Box("Late", {0, 2, 0}, {4, 1, 4}));
        s.Simulate(0.02f);
        for (int i = 0; i < 20; ++i) {
            // Query boxes are up to 24 wide but at most 6 high, flat enough to cover several
            // shapes in a field only a few units tall.
            const btVector3 centre(across(rng), up(rng), across(rng)), half(size(rng) * 4, size(rng), size(rng) * 4);
            std::vector<const btDbvtNode*> gathered;
            world.GatherLeaves(centre - half, centre + half, gathered);
            Collect bullets;
            btAlignedObjectArray<const btDbvtNode*> stack;
            const btDbvtVolume box = btDbvtVolume::FromMM(centre - half, centre + half);
            // Both of the broadphase's trees are walked one after the other into the same list, so
            // the order between trees is checked along with the order within each.
            for (const btDbvt& set : world.broadphase.m_sets)
                set.collideTVNoStackAlloc(set.m_root, box, stack, bullets);
            // Vector equality compares the node pointers position by position, so a right set of
            // leaves in the wrong order fails.
            ASSERT_EQ(gathered, bullets.leaves) << "round " << round << " box " << i;
            met += int(gathered.size());
        }
    }
    // Guards against a run in which nearly every box is empty and the lists match trivially.
    EXPECT_GT(met, 60);
}

TEST(Raycast, MeetsTheChildrenOfATurnedBodyUpToTheirCornersAsStandingShapes) {
    // The shapes of a turned body (offset and turned children) and the same shapes standing alone
    // where the body holds them: rays grazing their corners and rims meet both alike.
    PhysicsScene onBody, alone;
    // The hull is moved and turned on all three axes, so a child's world pose comes from combining
    // two rotations and an offset, and an error in that order would show.
    auto* hull = onBody.engine.CreateObject("Hull");
    hull->transform().SetPosition({1, 4, -2});
    hull->transform().SetEulerAngles({20, 35, -10});
    hull->AddComponent<eng::Rigidbody>()->mass = 1;
    auto* box = onBody.Box("Box", {3, 0, 1}, {2, 1, 3}, 0, hull);
    box->transform().SetLocalEulerAngles({0, 40, 15});
    onBody.Box("Slab", {-2, 1, 0}, {1, 0.5f, 4}, 0, hull);
    auto* ball = onBody.engine.CreateObject("Ball", hull);
    ball->transform().SetLocalPosition({0, -1, 2.5f});
    ball->AddComponent<eng::SphereCollider>()->radius = 0.7f;
    std::vector<eng::GameObject*> parts;
    for (auto& child : hull->children()) {
        const eng::Transform& t = child->transform();
        eng::GameObject* twin = alone.engine.CreateObject(child->name());
        // Copies the world pose, not the local one, because the twin has no parent to add the
        // hull's position and rotation.
        twin->transform().SetPose(t.position(), t.rotation());
        // A child without a box is taken to be a sphere, so another kind of child would need a
        // branch of its own here.
        if (auto* b = child->GetComponent<eng::BoxCollider>()) twin->AddComponent<eng::BoxCollider>()->size = b->size;
        else twin->AddComponent<eng::SphereCollider>()->radius = child->GetComponent<eng::SphereCollider>()->radius;
        parts.push_back(child.get());
    }
    std::mt19937 rng(7);
    // Scales the aim point from just inside the corner distance to just beyond it, so some rays
    // graze a part and others barely miss.
    std::uniform_real_distribution<float> unit(-1, 1), rim(0.9f, 1.05f);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        // towards a point near the corners of a part: a random direction out to about its half-diagonal
        const eng::GameObject& part = *parts[size_t(i) % parts.size()];
        const auto* b = part.GetComponent<eng::BoxCollider>();
        // Half the diagonal reaches a box's corner: for size 2, 1, 3 that is about 1.87. The 0.7
        // repeats the ball's radius set above, and the two must change together.
        const float reach = b ? 0.5f * eng::Length(b->size) : 0.7f;
        const Vec3 aim = part.transform().position() + eng::Normalized({unit(rng), unit(rng), unit(rng)}) * reach * rim(rng);
        const Vec3 from = aim + eng::Normalized({unit(rng), unit(rng), unit(rng)}) * 15.0f;
        eng::RaycastHit there, here;
        // The direction is 15 long and the ray has no set limit, so it runs on past the aim point
        // and may meet a different part, which the name check below covers.
        const bool metOnBody = onBody.physics.Raycast(from, aim - from, there);
        ASSERT_EQ(metOnBody, alone.physics.Raycast(from, aim - from, here)) << "ray " << i;
        if (!metOnBody) continue;
        ++hits;
        EXPECT_EQ(there.gameObject()->name(), here.gameObject()->name()) << "ray " << i;
        EXPECT_NEAR(there.distance, here.distance, 1e-3f) << "ray " << i;
    }
    // Since many rays are meant to miss, a third of the 600 is required to hit, so that agreement
    // on misses alone cannot pass.
    EXPECT_GT(hits, 200);
}

// Along the ray the front faces lie at 2 (hidden), 5 (zone) and 8 (wall), and one box surrounds
// the origin. Each query relaxes or tightens one rule, so the object returned tells which shapes
// were skipped.
TEST(Raycast, SkipsTheIgnoreRaycastLayerTriggersWhenAskedAndShapesHoldingTheOrigin) {
    PhysicsScene s;
    auto* hidden = s.Box("Hidden", {0, 0, 3}, {2, 2, 2});
    hidden->GetComponent<eng::BoxCollider>()->layer = eng::kIgnoreRaycastLayer;
    auto* zone = s.Box("Zone", {0, 0, 6}, {2, 2, 2});
    zone->GetComponent<eng::BoxCollider>()->isTrigger = true;
    auto* wall = s.Box("Wall", {0, 0, 9}, {2, 2, 2});
    auto* around = s.Box("Around", {0, 0, 0}, {1, 1, 1});
    eng::RaycastHit hit;
    // With default arguments the trigger still counts as a hit; only the ignored layer is left
    // out.
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), zone) << "the box around the origin and the ignored layer are skipped";
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, eng::kInfinity, eng::kDefaultRaycastLayers,
                                  eng::QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject(), wall);
    // The full mask brings back the hidden box in front, while the box around the origin still
    // does not count, as its skipping does not depend on layers.
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, eng::kInfinity, eng::kAllLayers));
    EXPECT_EQ(hit.gameObject(), hidden);
    (void)around;
}

TEST(Raycast, LooksThroughTheCollidersItIsToldToPass) {
    // A ray past a body's box and a box alone to the wall behind them; the same ray without the
    // pass stops at the first box, and the two answers are not mixed up by the kept answers.
    PhysicsScene s;
    auto* own = s.Box("Own", {0, 0, 3}, {2, 2, 2}, 5);
    auto* shell = s.Box("Shell", {0, 0, 6}, {1, 1, 1});
    auto* wall = s.Box("Wall", {0, 0, 9}, {2, 2, 2});
    own->SetTag("Passed");
    shell->SetTag("Passed");
    // Decides per collider, so the body's box and the box standing alone are passed by the same
    // rule.
    auto passed = [](const eng::Collider& c) { return c.CompareTag("Passed"); };
    eng::RaycastHit hit;
    // The second round repeats both queries after each has already been answered, so an answer
    // stored for one and returned for the other would show.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(s.physics.RaycastPast({0, 0, 0}, {0, 0, 1}, hit, passed));
        EXPECT_EQ(hit.gameObject(), wall);
        // The wall's front face is at 9 - 1 = 8, measured from the origin and not from the last
        // collider passed.
        EXPECT_NEAR(hit.distance, 8, 1e-3f);
        ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.gameObject(), own);
    }
    wall->SetActive(false);
    // Both tagged boxes still stand on the line, so a miss here shows that a passed collider is
    // not used as a fallback.
    EXPECT_FALSE(s.physics.RaycastPast({0, 0, 0}, {0, 0, 1}, hit, passed)) << "nothing but passed colliders";
}

// Rays meet boxes, spheres and capsules (alone or on a body) at their exact surface.
struct PrimitiveRayCase {
    const char* what;
    // The direction may have any length, while the expected distance is in world units.
    Vec3 origin, direction;
    float distance;
    Vec3 normal;
};

class PrimitiveRay : public ::testing::TestWithParam<PrimitiveRayCase> {};

// All three shapes stand in one scene for every case, far enough apart along z that each ray meets
// only the one it is meant for.
TEST_P(PrimitiveRay, MeetsTheShapeAtItsSurface) {
    const PrimitiveRayCase& c = GetParam();
    PhysicsScene s;
    s.Box("Box", {0, 0, 10}, {2, 2, 2});
    s.Sphere("Sphere", {0, 0, -10}, 1.5f);
    auto* capsule = s.engine.CreateObject("Capsule");
    capsule->transform().SetPosition({0, 0, 20});
    capsule->transform().SetEulerAngles({0, 0, 90});  // its length along x
    capsule->AddComponent<eng::Rigidbody>()->mass = 1;
    auto* shape = capsule->AddComponent<eng::CapsuleCollider>();
    shape->radius = 0.5f;
    // The height includes the caps: with radius 0.5 the straight part is 3 long, so it spans x
    // from -1.5 to 1.5 and the tips are at -2 and 2.
    shape->height = 4;
    eng::RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast(c.origin, c.direction, hit)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.what;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.what;
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f) << c.what;
}

// The slanted ray covers 2 in x with a direction 1.005 long, so it travels 2.01. One unit off
// centre, the sphere's surface is sqrt(1.5² - 1²) = 1.118 nearer than its centre, which gives
// 8.882. At x = 1.8 the ray is 0.3 beyond the cap's centre, so the surface rises sqrt(0.25 - 0.09)
// = 0.4 above z = 20: the distance is 30 - 20.4 = 9.6 and the normal is (0.3, 0, 0.4) / 0.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveRay,
    ::testing::Values(PrimitiveRayCase{"box face", {0.5f, 0.3f, 0}, {0, 0, 1}, 9, {0, 0, -1}},
                      PrimitiveRayCase{"box side, slanted", {3, 0.2f, 10}, {-1, 0, 0.1f}, 2.0f * 1.00498756f, {1, 0, 0}},
                      PrimitiveRayCase{"sphere, off centre", {1, 0, 0}, {0, 0, -1}, 10 - 1.1180340f,
                                       {1 / 1.5f, 0, 1.1180340f / 1.5f}},
                      PrimitiveRayCase{"capsule side", {1.2f, 0, 30}, {0, 0, -1}, 9.5f, {0, 0, 1}},
                      PrimitiveRayCase{"capsule end cap", {1.8f, 0, 30}, {0, 0, -1}, 9.6f, {0.6f, 0, 0.8f}},
                      PrimitiveRayCase{"capsule along its axis", {-5, 0, 20}, {1, 0, 0}, 3, {-1, 0, 0}}));

// A shape whose nearest surface is 2 units from the centre is found by a sphere of radius 3, not of radius 1.
struct OverlapCase {
    const char* shape;
    float radius;
    bool found;
};

class OverlapEdge : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapEdge, FindsShapesWhoseVolumeTouchesTheSphere) {
    const OverlapCase& c = GetParam();
    PhysicsScene s;
    eng::GameObject* o = nullptr;
    // Copied into a string so that == below compares text, not the addresses of two literals.
    std::string shape = c.shape;
    if (shape == "box") {
        o = s.Box("Shape", {0, 0, 2.5f}, {1, 1, 1});  // near face at z = 2
    } else if (shape == "sphere") {
        o = s.Sphere("Shape", {0, 0, 2.5f}, 0.5f);
    } else if (shape == "capsule") {
        o = s.engine.CreateObject("Shape");
        o->transform().SetPosition({0, 0, 2.5f});
        auto* cap = o->AddComponent<eng::CapsuleCollider>();
        cap->radius = 0.5f;  // upright, its side 2 from the centre
        cap->height = 3;
    } else if (shape == "body") {
        o = s.Box("Shape", {2.5f, 0, 0}, {1, 1, 1}, 5);  // near face at x = 2, on a dynamic body
    } else if (shape == "terrain") {
        o = &s.Terrain(100, 5, 0)->gameObject();  // flat ground 2 below
        // Shifts the 100-wide terrain by half its size, so that the query centre lies over its
        // middle and not at a corner.
        o->transform().SetPosition({-50, -2, -50});
    }
    std::vector<eng::Collider*> found;
    s.physics.OverlapSphere({0, 0, 0}, c.radius, found);
    // Looks for this shape in the list and does not count entries, so the same check serves lone
    // colliders, a body and terrain.
    EXPECT_EQ(Has(found, o), c.found) << c.shape << " with radius " << c.radius;
}

// Each shape is tried with a radius on either side of its distance of 2, so a query that reports
// everything and one that reports nothing both fail.
INSTANTIATE_TEST_SUITE_P(Shapes, OverlapEdge,
                         ::testing::Values(OverlapCase{"box", 3, true}, OverlapCase{"box", 1, false},
                                           OverlapCase{"sphere", 3, true}, OverlapCase{"sphere", 1, false},
                                           OverlapCase{"capsule", 3, true}, OverlapCase{"capsule", 1, false},
                                           OverlapCase{"body", 3, true}, OverlapCase{"body", 1, false},
                                           OverlapCase{"terrain", 3, true}, OverlapCase{"terrain", 1, false}));

TEST(OverlapSphere, ReportsEachColliderOfACompoundOnceAndHonoursLayers) {
    PhysicsScene s;
    auto* tank = s.Box("Tank", {0, 0, 0}, {2, 1, 3}, 10);
    auto* turret = s.Box("Turret", {0, 1, 0}, {1, 0.5f, 1}, 0, tank);
    auto* gun = s.Box("Gun", {0, 1, 1}, {0.2f, 0.2f, 1}, 0, tank);
    // Only the gun's collider changes layer, so the mask must be applied to each collider and not
    // to the body as a whole.
    gun->GetComponent<eng::BoxCollider>()->layer = 5;
    std::vector<eng::Collider*> found;
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 10, found), 3);
    EXPECT_TRUE(Has(found, tank) && Has(found, turret) && Has(found, gun));
    // The mask clears bit 5 only. The list is passed in still holding three entries, and the gun's
    // absence afterwards shows that earlier results do not linger.
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 10, found, ~(1u << 5)), 2);
    EXPECT_FALSE(Has(found, gun));
}

}  // namespace

namespace {

TEST(MeshCollider, StaticTrianglesFromTheAssetCacheCarryBodiesAndStopRays) {
    PhysicsScene s;
    auto ramp = std::make_shared<eng::CollisionMesh>();
    ramp->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 2, 5}, {-5, 2, 5}};  // rises 2 over 10 along z
    // This order of corners makes both triangles face upward: each cross product points along (0,
    // 100, -20).
    ramp->indices = {0, 2, 1, 0, 3, 2};
    // The mesh is stored under a name first, and the collider below finds it by that name.
    s.engine.assets().Put("ramp", ramp);
    auto* o = s.engine.CreateObject("Ramp");
    o->AddComponent<eng::MeshCollider>()->mesh = "ramp";
    eng::RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), o);
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    // The slope of 2 in 10 gives a unit normal whose y is 100 / sqrt(10400), about 0.981. A
    // downward normal would have the opposite sign.
    EXPECT_GT(hit.normal.y, 0.97f);

    auto* box = s.Box("Box", {2, 3, 1}, {1, 1, 1}, 1);
    // Without rotation the box stays upright and cannot tumble down the slope, so its height alone
    // tells whether the ramp holds it.
    box->GetComponent<eng::Rigidbody>()->freezeRotation = true;
    s.Simulate(1.5f);
    // The ramp is 1.2 high at z = 1, so the centre of a box it carries must be above that. Falling
    // freely for 1.5 s would take it about 11 units down.
    EXPECT_GT(box->transform().position().y, 1.2f) << "resting on the ramp, not fallen through";

    // Capture begins before the collider exists, so the message is caught whether it is written at
    // creation or in the step.
    s.engine.log().StartCapture();
    s.engine.CreateObject("Missing")->AddComponent<eng::MeshCollider>()->mesh = "nothing";
    s.Simulate(0.02f);
    EXPECT_TRUE(s.engine.log().CapturedContains("MeshCollider on \"Missing\": no collision mesh \"nothing\""));
}

}  // namespace
