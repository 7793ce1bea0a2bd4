// The height field shared by the terrain collider and the renderer.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/heightfield.h"
#include "tests/physics/physics_fixture.h"

namespace {

TEST(HeightField, RayCastsMeetTheSurfaceHeightAtPredicts) {
    PhysicsScene s;
    eng::TerrainCollider* t = s.Terrain(120, 15, 1, 11);
    std::mt19937 rng(5);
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

TEST(HeightField, SameSeedSameHillsFlatCentreAndFlatWithoutHilliness) {
    eng::HeightFieldSettings hilly{{200, 20, 200}, 65, 9, 1, 30};
    auto a = eng::HeightField::Generate(hilly), b = eng::HeightField::Generate(hilly);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_FLOAT_EQ(a.HeightAt(100, 100), 0) << "the centre is flat";
    EXPECT_FLOAT_EQ(a.HeightAt(110, 120), 0);
    EXPECT_GT(a.maxHeight(), 5) << "hills beyond the flat disc";
    EXPECT_LE(a.maxHeight(), 20);
    hilly.seed = 10;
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
    t->resolution = 0;
    s.Simulate(0.02f);
    EXPECT_TRUE(s.engine.log().CapturedContains("TerrainCollider on \"Terrain\": resolution 0"));
    EXPECT_EQ(s.physics.colliderCount(), 0u);
}

}  // namespace
