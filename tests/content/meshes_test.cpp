#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/meshes.h"
#include "content/terrain.h"

namespace {

using eng::Vec3;

struct Primitive {
    std::string name;
    std::function<std::shared_ptr<eng::Mesh>()> make;
    Vec3 halfSize;
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

TEST_P(Primitives, AreClosedAroundTheOriginWithFrontFacesOutwards) {
    auto mesh = GetParam().make();
    ASSERT_FALSE(mesh->triangles().empty());
    EXPECT_EQ(mesh->uvs().size(), mesh->vertexCount());
    EXPECT_EQ(mesh->normals().size(), mesh->vertexCount());
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        Vec3 face = glm::cross(b - a, c - a);  // front face normal for clockwise corners
        Vec3 centroid = (a + b + c) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid), 0) << GetParam().name << " triangle " << i / 3 << " faces inwards";
    }
    for (const Vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.x, GetParam().halfSize.x, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.y, GetParam().halfSize.y, 1e-4);
    EXPECT_NEAR(mesh->bounds().min.y, -GetParam().halfSize.y, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.z, GetParam().halfSize.z, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Content, Primitives,
                         ::testing::Values(Primitive{"box", [] { return content::MakeBox(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"cylinder", [] { return content::MakeCylinder(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"cone", [] { return content::MakeCone(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"sphere", [] { return content::MakeSphere(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"capsule", [] { return content::MakeCapsule(); }, {0.5f, 1, 0.5f}}),
                         [](const auto& info) { return info.param.name; });

TEST(Plane, FacesUp) {
    auto mesh = content::MakePlane(3);
    mesh->RecalculateNormals();  // from the winding alone
    for (const Vec3& n : mesh->normals()) EXPECT_NEAR(n.y, 1, 1e-5);
    EXPECT_EQ(mesh->vertexCount(), 16u);
}

TEST(Terrain, HeightIsAPureFunctionOfItsSeed) {
    EXPECT_EQ(content::TerrainHeight(7, 1, 12.5f, -40), content::TerrainHeight(7, 1, 12.5f, -40));
    int differing = 0;
    float highest = 0;
    for (int i = 0; i < 50; ++i) {
        float x = static_cast<float>(i) * 13.7f, z = static_cast<float>(i) * -7.3f;
        differing += content::TerrainHeight(7, 1, x, z) != content::TerrainHeight(8, 1, x, z) ? 1 : 0;
        highest = std::max(highest, std::abs(content::TerrainHeight(7, 1, x, z)));
        EXPECT_EQ(content::TerrainHeight(7, 0, x, z), 0) << "hilliness 0 is flat";
        EXPECT_FLOAT_EQ(content::TerrainHeight(7, 2, x, z), 2 * content::TerrainHeight(7, 1, x, z));
    }
    EXPECT_GT(differing, 45) << "another seed gives other ground";
    EXPECT_GT(highest, 0.5f);
    EXPECT_LT(highest, 10.0f);
}

TEST(Terrain, MeshFollowsTheHeightFunctionFacingUp) {
    eng::Mesh mesh;
    content::BuildTerrain(mesh, 3, 1, 100, 20, 10);
    ASSERT_EQ(mesh.vertexCount(), 21u * 21u);
    EXPECT_EQ(mesh.triangles().size(), 20u * 20u * 6u);
    for (const Vec3& v : mesh.vertices()) ASSERT_FLOAT_EQ(v.y, content::TerrainHeight(3, 1, v.x, v.z));
    for (const Vec3& n : mesh.normals()) EXPECT_GT(n.y, 0.5f);
    EXPECT_NEAR(mesh.bounds().min.x, -50, 1e-4);
    EXPECT_NEAR(mesh.bounds().max.z, 50, 1e-4);
    EXPECT_NEAR(mesh.uvs().back().x, 10, 1e-5);
}

}  // namespace
