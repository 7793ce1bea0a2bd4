// The height field shared by the terrain collider and the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/heightfield.h"
#include "platform/physics/physics_internal.h"
#include "tests/physics/physics_fixture.h"

namespace {

// Checks the height field from several sides against each other: rays through the physics world,
// the field's own ray walk, its height and normal lookups, and a slow march in small steps as an
// independent reference. Two coordinate systems meet here. The collider's height lookup takes
// world positions, with the terrain centred on the origin, while the field itself counts from its
// corner, so half the size is added before asking it directly. Fixed random seeds keep the rays
// the same from run to run.
TEST(HeightField, RayCastsMeetTheSurfaceHeightAtPredicts) {
    PhysicsScene s;
    eng::TerrainCollider* t = s.Terrain(120, 15, 1, 11);
    std::mt19937 rng(5);
    // Stays 1 unit inside the edges at ±60, so each vertical ray has ground beneath it.
    std::uniform_real_distribution<float> along(-59, 59);
    for (int i = 0; i < 200; ++i) {
        float x = along(rng), z = along(rng);
        eng::RaycastHit hit;
        ASSERT_TRUE(s.physics.Raycast({x, 50, z}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, t->HeightAtWorld(x, z), 2e-3f) << "at " << x << ", " << z;
        eng::Vec3 n = t->heightField()->NormalAt(x + 60, z + 60);
        EXPECT_GT(glm::dot(hit.normal, n), 0.999f) << "at " << x << ", " << z;
    }
}

/// Distance to the first point where a ray dips below (or rises above) the surface, by small steps,
/// over a terrain of the given size centred on the origin.
float MarchToSurface(const eng::TerrainCollider& t, float size, eng::Vec3 origin, eng::Vec3 dir, float maxDistance) {
    // The march overshoots the crossing by up to one step, which the caller's tolerance of 0.02
    // covers.
    constexpr float kStep = 0.005f;
    auto above = [&](float d) {
        eng::Vec3 p = origin + dir * d;
        return p.y - t.HeightAtWorld(p.x, p.z);
    };
    // Remembering the starting side makes any change of side count as a crossing, from below as
    // well as from above.
    bool startAbove = above(0) > 0;
    for (float d = kStep; d <= maxDistance; d += kStep) {
        eng::Vec3 p = origin + dir * d;
        // Must come before the height lookup, which would otherwise be asked for ground outside
        // the field.
        if (std::abs(p.x) > size / 2 || std::abs(p.z) > size / 2) break;  // off the field
        if ((above(d) > 0) != startAbove) return d;
    }
    // Negative means no crossing; the caller tests for expected >= 0.
    return -1;
}

TEST(HeightField, LongSlantingRaysReportTheFirstCrossingAsSmallStepsFindIt) {
    PhysicsScene s;
    eng::TerrainCollider* t = s.Terrain(120, 15, 1, 11);
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> along(-50, 50), turn(0, 6.2831853f), dip(0.02f, 0.4f);
    int hits = 0;
    for (int i = 0; i < 60; ++i) {
        eng::Vec3 origin{along(rng), 0, along(rng)};
        origin.y = t->HeightAtWorld(origin.x, origin.z) + 2;
        float a = turn(rng), down = dip(rng);
        eng::Vec3 dir = eng::Normalized({std::cos(a), -down, std::sin(a)});
        // 200 is longer than any of these rays can stay over the field: at most about 156 level
        // units to the far corner, some 168 along the steepest dip. A miss here therefore compares
        // fairly with the unlimited ray.
        float expected = MarchToSurface(*t, 120, origin, dir, 200);
        eng::RaycastHit hit;
        bool met = s.physics.Raycast(origin, dir, hit);  // unlimited length
        ASSERT_EQ(met, expected >= 0) << "ray " << i;
        if (!met) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, expected, 0.02f) << "ray " << i;
        float walked = 0;
        ASSERT_TRUE(t->heightField()->Raycast(origin + eng::Vec3(60, 0, 60), dir, 1e5f, walked)) << "ray " << i;
        EXPECT_NEAR(walked, hit.distance, 2e-3f) << "ray " << i;
    }
    // Guards the loop itself: if both methods missed nearly everywhere they would agree and prove
    // nothing.
    EXPECT_GT(hits, 40) << "most of them meet the hills";
}

TEST(HeightField, RaysFromHighAboveFindTheCrossingBulletsOwnTestFinds) {
    // Camera rays: from well above the hills, long, shallow to steep, so that the walk passes
    // whole blocks of cells high over the ground before it comes down to the crossing.
    PhysicsScene s;
    eng::TerrainCollider* t = s.Terrain(120, 15, 1, 11, 0, 129);
    s.Simulate(0.02f);
    btCollisionObject& terrain = *eng::detail::WorldAccess::State(*t)->standalone;
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> along(-58, 58), turn(0, 6.2831853f), dip(0.04f, 0.8f), high(16, 60);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const eng::Vec3 origin{along(rng), high(rng), along(rng)};
        const float a = turn(rng);
        const eng::Vec3 dir = eng::Normalized({std::cos(a), -dip(rng), std::sin(a)});
        btCollisionWorld::ClosestRayResultCallback bullets(eng::detail::ToBt(origin), eng::detail::ToBt(origin + dir * 400.0f));
        bullets.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), bullets.m_rayFromWorld),
                                        btTransform(btQuaternion::getIdentity(), bullets.m_rayToWorld), &terrain,
                                        terrain.getCollisionShape(), terrain.getWorldTransform(), bullets);
        float walked = 0;
        const bool met = t->heightField()->Raycast(origin + eng::Vec3(60, 0, 60), dir, 400, walked);
        ASSERT_EQ(met, bullets.hasHit()) << "ray " << i;
        eng::RaycastHit hit;
        ASSERT_EQ(s.physics.Raycast(origin, dir, hit), bullets.hasHit()) << "ray " << i;
        if (!met) continue;
        ++hits;
        const float expected = float(bullets.m_closestHitFraction) * 400;
        EXPECT_NEAR(walked, expected, 2e-3f) << "ray " << i;
        EXPECT_NEAR(hit.distance, expected, 2e-3f) << "ray " << i;
    }
    EXPECT_GT(hits, 90) << "a good part of them come down on the hills";
}

TEST(HeightField, ARayMeetsWhicheverComesFirstTerrainOrBox) {
    PhysicsScene s;
    s.Terrain(100, 1, 0);  // flat at y = 0
    s.Box("Near", {0, 1, 10}, {2, 2, 2});
    s.Box("Beyond", {3, 0.5f, 40}, {2, 2, 2});
    eng::RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
    // Dipping 1 in 30 beside the near box: the ground 30 units off comes before the box beyond it.
    ASSERT_TRUE(s.physics.Raycast({3, 1, 0}, eng::Normalized({0, -1, 30}), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Terrain");
    EXPECT_NEAR(hit.point.z, 30, 1e-2f);
    // The way to the ground is sqrt(901), about 30.02, just over the limit.
    EXPECT_FALSE(s.physics.Raycast({3, 1, 0}, eng::Normalized({0, -1, 30}), hit, 29.9f)) << "its length still holds";
}

TEST(HeightField, ARayWhoseFilterRefusesTheTerrainGoesOnThroughIt) {
    PhysicsScene s;
    eng::TerrainCollider* ground = s.Terrain(100, 1, 0);  // flat at y = 0
    s.Box("Beyond", {3, 0.5f, 40}, {2, 2, 2});
    const eng::Vec3 from{3, 1, 0}, dir = eng::Normalized({0, -1, 30});  // down into the ground 30 units off
    eng::RaycastHit hit;
    ASSERT_TRUE(s.physics.RaycastPast(from, dir, hit, [](const eng::Collider& c) { return c.CompareTag("Terrain"); }));
    EXPECT_EQ(hit.gameObject()->name(), "Beyond") << "looked through";
    ground->layer = 8;
    ground->Refresh();
    ASSERT_TRUE(s.physics.Raycast(from, dir, hit, eng::kInfinity, eng::kDefaultRaycastLayers & ~(1u << 8)));
    EXPECT_EQ(hit.gameObject()->name(), "Beyond") << "a layer left out";
    ASSERT_TRUE(s.physics.Raycast(from, dir, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Terrain");
}

namespace {
/// Bullet's own contact test of a sphere: the colliders it touches, each once, in the order met.
std::vector<eng::Collider*> BulletsSphereContacts(PhysicsScene& s, eng::Vec3 centre, float radius) {
    struct Touching : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* query = nullptr;
        std::vector<eng::Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            eng::Collider* c = w0->getCollisionObject() == query ? eng::detail::ColliderOf(w1, index1)
                                                                 : eng::detail::ColliderOf(w0, index0);
            if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return 0;
        }
    };
    btSphereShape ball(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), eng::detail::ToBt(centre)));
    Touching touching;
    touching.query = &probe;
    eng::detail::WorldAccess::World(s.physics).world.contactTest(&probe, touching);
    return touching.found;
}
}  // namespace

TEST(HeightField, SpheresOverHillsFindWhatBulletsContactTestFinds) {
    // Spheres of blast sizes round the surface (just within and just beyond their radius of it),
    // over the edge of the field and high above it, among boxes on the hills: the same colliders in
    // the same order as Bullet's own test.
    PhysicsScene s;
    eng::TerrainCollider* t = s.Terrain(120, 15, 1, 11);
    for (int i = 0; i < 6; ++i) {
        const float x = float(i) * 17 - 45, z = float(i % 3) * 30 - 30;
        s.Box("Crate" + std::to_string(i), {x, t->HeightAtWorld(x, z) + 1, z}, {2, 2, 2});
    }
    s.Simulate(0.02f);
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> along(-70, 70), gap(-1.3f, 1.3f);
    const float radii[] = {0.5f, 3, 10};
    int terrainHits = 0, misses = 0;
    for (int i = 0; i < 600; ++i) {
        const float radius = radii[i % 3];
        eng::Vec3 centre{along(rng), 0, along(rng)};
        centre.y = t->HeightAtWorld(centre.x, centre.z) + gap(rng) * radius;
        if (i % 10 == 0) centre.y = 15 + radius * (1 + 0.1f * gap(rng));  // round the tops of the highest hills
        std::vector<eng::Collider*> found;
        s.physics.OverlapSphere(centre, radius, found);
        const std::vector<eng::Collider*> expected = BulletsSphereContacts(s, centre, radius);
        ASSERT_EQ(found, expected) << "sphere " << i << " of radius " << radius << " at " << centre.x << ", "
                                   << centre.y << ", " << centre.z;
        const bool terrain = std::find(found.begin(), found.end(), t) != found.end();
        terrainHits += terrain;
        misses += !terrain;
    }
    EXPECT_GT(terrainHits, 150);
    EXPECT_GT(misses, 150);
}

TEST(HeightField, SameSeedSameHillsFlatCentreAndFlatWithoutHilliness) {
    eng::HeightFieldSettings hilly{{200, 20, 200}, 65, 9, 1, 30};
    auto a = eng::HeightField::Generate(hilly), b = eng::HeightField::Generate(hilly);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_FLOAT_EQ(a.HeightAt(100, 100), 0) << "the centre is flat";
    // About 22 from the centre at (100, 100), still within the flat disc.
    EXPECT_FLOAT_EQ(a.HeightAt(110, 120), 0);
    EXPECT_GT(a.maxHeight(), 5) << "hills beyond the flat disc";
    EXPECT_LE(a.maxHeight(), 20);
    hilly.seed = 10;
    // Only the seed differs, so the samples must.
    EXPECT_NE(eng::HeightField::Generate(hilly).samples(), a.samples());
    hilly.hilliness = 0;
    EXPECT_FLOAT_EQ(eng::HeightField::Generate(hilly).maxHeight(), 0);
}

TEST(HeightField, UnusableSettingsAreNamed) {
    EXPECT_EQ(eng::ValidateHeightField({}), "");
    EXPECT_NE(eng::ValidateHeightField({{200, 20, 200}, 1, 1, 1, 0}).find("resolution 1"), std::string::npos);
    EXPECT_NE(eng::ValidateHeightField({{0, 20, 200}, 65, 1, 1, 0}).find("size"), std::string::npos);
    EXPECT_NE(eng::ValidateHeightField({{200, 20, 200}, 65, 1, 2, 0}).find("hilliness 2"), std::string::npos);

    PhysicsScene s;
    s.engine.log().StartCapture();
    eng::TerrainCollider* t = s.Terrain(100, 5, 1);
    // Changed before the first step, so the collider meets the bad value when it is set up: it
    // logs the reason and no shape enters the world.
    t->resolution = 0;
    s.Simulate(0.02f);
    EXPECT_TRUE(s.engine.log().CapturedContains("TerrainCollider on \"Terrain\": resolution 0"));
    EXPECT_EQ(s.physics.colliderCount(), 0u);
}

}  // namespace

namespace {
/// The hills both terrain tests use, built into the game's terrain shape.
struct BuiltTerrain {
    std::shared_ptr<eng::HeightField> field =
        std::make_shared<eng::HeightField>(eng::HeightField::Generate({{160, 12, 120}, 33, 4, 1, 0}));
    eng::detail::ColliderState state;
    eng::Logger log;
    /// Bullet's centre height of the field.
    float Mid() const { return (field->minHeight() - 1.0f + field->maxHeight() + 1.0f) * 0.5f; }
    bool Build() {
        state.desc.kind = eng::ShapeDesc::Kind::HeightField;
        state.desc.heightField = field;
        return eng::detail::BuildShape(state, false, log, "terrain");
    }
};

/// The triangles a height field hands to a callback, in order.
struct TriangleLog : btTriangleCallback {
    std::vector<float> values;
    void processTriangle(btVector3* t, int part, int index) override {
        for (int i = 0; i < 3; ++i) values.insert(values.end(), {t[i].x(), t[i].y(), t[i].z()});
        values.insert(values.end(), {float(part), float(index)});
    }
};
}  // namespace

TEST(HeightField, TheTerrainShapeHandsOnTheTrianglesBulletsOwnWould) {
    // The terrain's shape skips the boxes its ground does not reach up into; it must hand on the
    // same triangles as Bullet's height field everywhere else.
    BuiltTerrain built;
    ASSERT_TRUE(built.Build());
    const auto& field = built.field;
    eng::detail::ColliderState& state = built.state;
    btHeightfieldTerrainShape plain(33, 33, field->samples().data(), field->minHeight() - 1.0f,
                                    field->maxHeight() + 1.0f, 1, false);
    plain.setLocalScaling(state.shape->getLocalScaling());
    const auto& terrain = static_cast<const btConcaveShape&>(*state.shape);
    const float mid = built.Mid();

    struct Box {
        eng::Vec3 centre, half;  // in the field's frame, corner at the origin
        bool meetsGround;
    };
    const Box boxes[] = {
        {{40, 30, 40}, {2, 1, 2}, false},    // high above the hills
        {{80, 0, 60}, {3, 40, 3}, true},     // a pillar through the ground
        {{0, 0, 0}, {1, 40, 1}, true},       // over a corner of the field
        {{-20, 0, 60}, {2, 40, 2}, true},    // beside the field: Bullet clamps it onto the edge cells
        {{80, 0, 60}, {200, 40, 200}, true},  // the whole field
        {{80, -50, 60}, {5, 1, 5}, false},   // below the ground: no vertex is above, none below it either
    };
    for (const Box& b : boxes) {
        const btVector3 centre(b.centre.x - 80, b.centre.y - mid, b.centre.z - 60);  // the shape's own frame
        const btVector3 lo = centre - eng::detail::ToBt(b.half), hi = centre + eng::detail::ToBt(b.half);
        for (float drop : {0.0f, 1.0f, 2.5f, 4.0f, 8.0f}) {  // lowering the box onto the hills
            const btVector3 down(0, drop, 0);
            TriangleLog ours, bullets;
            terrain.processAllTriangles(&ours, lo - down, hi - down);
            plain.processAllTriangles(&bullets, lo - down, hi - down);
            EXPECT_EQ(ours.values, bullets.values) << "box at " << b.centre.x << ", " << b.centre.y << ", "
                                                   << b.centre.z << " lowered " << drop;
            if (drop == 0) {
                EXPECT_EQ(!bullets.values.empty(), b.meetsGround) << "box at " << b.centre.x;
            }
        }
    }
    // Small boxes a cell and a bit beside a grid point, their floors just under its height: Bullet
    // widens a box by a cell each way, so that point's triangles still count.
    const float cell = field->cellSizeX();
    for (int iz = 1; iz < 32; iz += 5)
        for (int ix = 1; ix < 32; ix += 5)
            for (float side : {-1.3f, 1.3f}) {
                const float top = field->Sample(ix, iz) - mid;
                const btVector3 centre((float(ix) + side) * cell - 80, top + 0.05f, float(iz) * cell - 60);
                const btVector3 half(0.2f * cell, 0.1f, 0.2f * cell);
                TriangleLog ours, bullets;
                terrain.processAllTriangles(&ours, centre - half, centre + half);
                plain.processAllTriangles(&bullets, centre - half, centre + half);
                EXPECT_EQ(ours.values, bullets.values) << "beside grid point " << ix << ", " << iz;
            }
}

namespace {
/// Bullet's closest-hit ray callback that also keeps the triangle it hit.
struct ClosestTriangle : btCollisionWorld::ClosestRayResultCallback {
    ClosestTriangle() : ClosestRayResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
    int part = -1, index = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -2;
        index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -2;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
}  // namespace

TEST(HeightField, OurTerrainRayTestReportsBulletsOwnHits) {
    // Wheel-length rays of every slant, from above and below, onto cell edges, diagonals and grid
    // points: the same hit (fraction, normal, triangle) to the bit as Bullet's rayTestSingle.
    BuiltTerrain built;
    ASSERT_TRUE(built.Build());
    const auto& field = built.field;
    eng::detail::ColliderState& state = built.state;
    const float mid = built.Mid();
    const btVector3 corner(13.5f, 2.25f, -7.75f);
    btCollisionObject terrain;
    terrain.setCollisionShape(state.shape.get());
    terrain.setWorldTransform(btTransform(btQuaternion::getIdentity(), corner + btVector3(80, mid, 60)));

    const float cell = field->cellSizeX();  // 5 units
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-10, 170), unit(-1, 1), length(0.2f, 4 * cell);
    int hits = 0, cases = 0;
    auto check = [&](btVector3 from, btVector3 to, const char* kind) {
        ClosestTriangle ours, bullets;
        eng::detail::RayTestTerrain(terrain, from, to, ours);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &terrain,
                                        terrain.getCollisionShape(), terrain.getWorldTransform(), bullets);
        ++cases;
        hits += bullets.hasHit();
        ASSERT_EQ(ours.hasHit(), bullets.hasHit()) << kind << " ray " << cases;
        EXPECT_EQ(ours.m_closestHitFraction, bullets.m_closestHitFraction) << kind << " ray " << cases;
        if (!bullets.hasHit()) return;  // a miss leaves the normal unset on both sides
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ours.m_hitNormalWorld[i], bullets.m_hitNormalWorld[i]) << kind << " ray " << cases;
        EXPECT_EQ(ours.part, bullets.part) << kind << " ray " << cases;
        EXPECT_EQ(ours.index, bullets.index) << kind << " ray " << cases;
    };
    for (int i = 0; i < 3000; ++i) {
        const float x = across(random), z = across(random);
        const float ground = field->HeightAt(std::clamp(x, 0.0f, 160.0f), std::clamp(z, 0.0f, 120.0f));
        btVector3 dir(unit(random), -1, unit(random));
        if (i % 3 == 0) dir.setValue(0.05f * unit(random), -1, 0.05f * unit(random));  // a wheel's, nearly plumb
        if (i % 7 == 0) dir.setY(1);                                                    // up from under the ground
        dir.normalize();
        const float reach = length(random);
        const btVector3 from = corner + btVector3(x, ground - dir.getY() * reach * 0.5f, z);
        check(from, from + dir * reach, "random");
    }
    const btVector3 spots[] = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0.5f}};  // in a cell
    for (int iz = 0; iz <= 32; iz += 3)  // plumb rays onto grid points, cell edges and diagonals
        for (int ix = 0; ix <= 32; ix += 3)
            for (const btVector3& at : spots) {
                const float x = (float(ix) + at.getX()) * cell, z = (float(iz) + at.getZ()) * cell;
                const float ground = field->HeightAt(std::min(x, 160.0f), std::min(z, 120.0f));
                const btVector3 from = corner + btVector3(x, ground + 1, z);
                check(from, from - btVector3(0, 2, 0), "plumb");
            }
    EXPECT_GT(hits, cases / 2);  // most rays cross the ground, so the hits were compared
}
