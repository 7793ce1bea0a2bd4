/*
 * Checks the generated shapes by measuring their geometry. Facing is worked out from the order of
 * each triangle's corners, not from the stored normals, which could hide a shape wound the wrong
 * way. The primitives share one test that gets a maker function and the expected size. The terrain
 * test builds a height field, makes a mesh from it and compares the two point by point, since
 * objects resting on the physics surface would seem to float or sink wherever the drawn ground
 * differs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/meshes.h"
#include "platform/physics/heightfield.h"

namespace {

using eng::Vec3;

// Holds a function instead of a finished mesh, so nothing is built while the tests are being
// registered.
struct Primitive {
    std::string name;
    std::function<std::shared_ptr<eng::Mesh>()> make;
    Vec3 halfSize;
    // GoogleTest finds this by argument type and prints the name; without it a failure would show
    // the raw bytes of the struct.
    friend void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }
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
        // Works for convex shapes around the origin, where the way from the origin to a face is
        // also the way out. On the top of the box the centroid has y = 0.5 and the normal points
        // up, so the product is positive; swapping two corners makes it negative.
        ASSERT_GT(glm::dot(face, centroid), 0) << GetParam().name << " triangle " << i / 3 << " faces inwards";
    }
    for (const Vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.x, GetParam().halfSize.x, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.y, GetParam().halfSize.y, 1e-4);
    EXPECT_NEAR(mesh->bounds().min.y, -GetParam().halfSize.y, 1e-4);
    EXPECT_NEAR(mesh->bounds().max.z, GetParam().halfSize.z, 1e-4);
}

// The capsule is 2 units high, the other shapes 1, hence its half height of 1.
INSTANTIATE_TEST_SUITE_P(Content, Primitives,
                         ::testing::Values(Primitive{"box", [] { return content::MakeBox(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"cylinder", [] { return content::MakeCylinder(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"cone", [] { return content::MakeCone(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"sphere", [] { return content::MakeSphere(); }, {0.5f, 0.5f, 0.5f}},
                                           Primitive{"capsule", [] { return content::MakeCapsule(); }, {0.5f, 1, 0.5f}}),
                         [](const auto& test) { return test.param.name; });

TEST(Plane, FacesUp) {
    auto mesh = content::MakePlane(3);
    // Replaces the stored normals, so a plane wound the wrong way would give y = -1.
    mesh->RecalculateNormals();  // from the winding alone
    for (const Vec3& n : mesh->normals()) EXPECT_NEAR(n.y, 1, 1e-5);
    // 3 cells a side need 4 points a side, 16 in all.
    EXPECT_EQ(mesh->vertexCount(), 16u);
}

TEST(Terrain, MeshIsTheHeightFieldCutLikeThePhysics) {
    eng::HeightFieldSettings settings;
    // Different extents in x and z bring out a mix-up of the two axes: the 20 cells a side are 5
    // units wide in x and 4 in z.
    settings.size = {100, 10, 80};
    settings.resolution = 21;
    settings.seed = 3;
    eng::HeightField field = eng::HeightField::Generate(settings);
    eng::Mesh mesh;
    content::BuildTerrain(mesh, field, 10, 8);
    const auto& v = mesh.vertices();
    // The first 21 * 21 = 441 vertices are the grid, row by row in x, and the skirts come after
    // them. The two loops below and the index checks depend on this order.
    ASSERT_GT(mesh.vertexCount(), 21u * 21u);
    for (size_t i = 0; i < 21u * 21u; ++i) ASSERT_NEAR(v[i].y, field.HeightAt(v[i].x, v[i].z), 1e-4);
    for (size_t i = 21u * 21u; i < v.size(); ++i) ASSERT_LT(v[i].y, field.HeightAt(v[i].x, v[i].z)) << "skirts hang below";
    for (const Vec3& n : mesh.normals()) EXPECT_GT(n.y, 0.3f) << "front faces up";
    EXPECT_NEAR(mesh.bounds().min.x, 0, 1e-5) << "from the field's corner";
    EXPECT_NEAR(mesh.bounds().max.x, 100, 1e-4);
    EXPECT_NEAR(mesh.bounds().max.z, 80, 1e-4);
    // Vertex 20 ends the first row, where the texture coordinate reaches the 10 passed to
    // BuildTerrain.
    EXPECT_NEAR(mesh.uvs()[20].x, 10, 1e-5);
    // Chunks of 8 cells over 20: 8, 8 and 4 along each side; the level-0 cells of all chunks
    // cover the grid once, and the first two triangles are the physics' split of cell (0, 0):
    // the diagonal from (1, 0) to (0, 1).
    ASSERT_EQ(mesh.chunks().size(), 9u);
    const auto& t = mesh.triangles();
    // A grid point has the index iz * 21 + ix, so 0 is (0, 0), 1 is (1, 0), 21 is (0, 1) and 22 is
    // (1, 1). Both triangles share the edge from 1 to 21.
    EXPECT_EQ(std::vector<int32_t>(t.begin(), t.begin() + 6), (std::vector<int32_t>{0, 21, 1, 1, 21, 22}));
    std::vector<int> cover(21 * 21, 0);
    for (const eng::MeshChunk& c : mesh.chunks()) {
        EXPECT_GE(c.levels, 2);
        // Six indices make the two triangles of a cell, and the first of them is the cell's lowest
        // corner, under which it is counted. Triangles with an index of 441 or more belong to
        // skirts and are passed over.
        for (uint32_t i = c.first[0]; i < c.first[0] + c.count[0]; i += 6)
            if (t[i] < 21 * 21 && t[i + 1] < 21 * 21 && t[i + 2] < 21 * 21) ++cover[static_cast<size_t>(t[i])];
        EXPECT_LT(c.count[1], c.count[0]) << "a coarser level has fewer triangles";
    }
    int cells = 0;
    for (int iz = 0; iz < 20; ++iz)
        for (int ix = 0; ix < 20; ++ix) {
            // A gap between chunks would show as 0 and an overlap as 2.
            EXPECT_EQ(cover[static_cast<size_t>(iz * 21 + ix)], 1) << ix << ", " << iz;
            ++cells;
        }
    EXPECT_EQ(cells, 400);
    // A point on a triangle of the mesh has the physics' height there.
    Vec3 p = (v[0] * 0.2f + v[21] * 0.3f + v[1] * 0.5f);
    // The weights add up to 1, so p lies inside the first triangle, at x = 2.5 and z = 1.2. A cell
    // cut along the other diagonal would have a different height there unless its four corners lie
    // in one plane.
    EXPECT_NEAR(field.HeightAt(p.x, p.z), p.y, 1e-4);
}

}  // namespace
