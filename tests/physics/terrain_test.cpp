// The height field shared by the terrain collider and the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/heightfield.h"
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
