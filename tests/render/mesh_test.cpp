/*
 * Checks a mesh's normals, its refusal of bad index lists and what a change of vertices or
 * triangles throws away. The tests fill a mesh in a fixed order: vertices first, then triangles,
 * whose indices are checked against them, then the normals or chunks that build on both. Setting
 * an earlier part again can therefore drop later data that no longer fits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/mesh.h"

namespace {

using eng::Mesh;
using eng::MeshChunk;
using eng::Vec3;

TEST(Mesh, NormalsFaceTheSideWhereCornersRunClockwise) {
    eng::Mesh m;
    // Seen from above (+y): origin, forward, right runs clockwise.
    std::vector<Vec3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    std::vector<int32_t> t = {0, 1, 2};
    m.SetVertices(v);
    ASSERT_TRUE(m.SetTriangles(t));
    m.RecalculateNormals();
    for (const Vec3& n : m.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6);
}

TEST(Mesh, SharedVerticesAverageByArea) {
    eng::Mesh m;
    // A big floor triangle and a small wall triangle share vertex 0.
    std::vector<Vec3> v = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The floor's area is 8 and the wall's 0.5. Weighted by area, the sum points along (1, 16, 0),
    // which gives y of about 0.998; an unweighted average would give only 0.71 and fail.
    std::vector<int32_t> t = {0, 1, 2, 0, 3, 4};
    m.SetVertices(v);
    ASSERT_TRUE(m.SetTriangles(t));
    m.RecalculateNormals();
    Vec3 n = m.normals()[0];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5);
    EXPECT_GT(n.y, 0.9f) << "the floor is 16 times larger, so it dominates";
}

TEST(Mesh, BadTrianglesAreRefused) {
    eng::Mesh m;
    std::vector<Vec3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m.SetVertices(v);
    // In turn: a count that is not a multiple of three, an index equal to the number of vertices,
    // and a negative index.
    const std::vector<std::vector<int32_t>> bad = {{0, 1}, {0, 1, 3}, {0, -1, 2}};
    for (const auto& t : bad) {
        EXPECT_FALSE(m.SetTriangles(t));
        EXPECT_TRUE(m.triangles().empty());
    }
}

TEST(Mesh, FewerVerticesDropTrianglesThatPointPastThem) {
    eng::Mesh m;
    std::vector<Vec3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
    std::vector<int32_t> t = {0, 1, 3};
    m.SetVertices(v);
    ASSERT_TRUE(m.SetTriangles(t));
    uint64_t before = m.version();
    // Removes vertex 3, which the only triangle uses.
    v.pop_back();
    m.SetVertices(v);
    EXPECT_TRUE(m.triangles().empty());
    EXPECT_GT(m.version(), before);
    // The three vertices left still reach 1 in both x and z, though none of them lies at that
    // corner.
    EXPECT_EQ(m.bounds().max, Vec3(1, 0, 1));
}

TEST(Mesh, RebuildingWithTheSameSizesKeepsItsBuffers) {
    eng::Mesh m;
    std::vector<Vec3> v(100, Vec3(1));
    // Makes 33 triangles that all use vertex 0. They have no area but are valid, and only the
    // sizes matter here.
    std::vector<int32_t> t(99, 0);
    m.SetVertices(v);
    m.SetTriangles(t);
    m.RecalculateNormals();
    // A reallocation on the second fill would normally show as a different address.
    const Vec3* vertexData = m.vertices().data();
    const Vec3* normalData = m.normals().data();
    m.SetVertices(v);
    m.SetTriangles(t);
    m.RecalculateNormals();
    EXPECT_EQ(m.vertices().data(), vertexData);
    EXPECT_EQ(m.normals().data(), normalData);
}

TEST(Mesh, ChunksMustLieInsideTheTriangles) {
    Mesh m;
    const Vec3 v[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
    m.SetVertices(v);
    const int32_t t[] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(m.SetTriangles(t));
    MeshChunk good;
    good.levels = 2;
    // Level 0 covers indices 0 to 5 and level 1 covers 3 to 5, so both end exactly at the end of
    // the six indices.
    good.first = {0, 3};
    good.count = {6, 3};
    EXPECT_TRUE(m.SetChunks(std::span(&good, 1), 50));
    EXPECT_EQ(m.chunks().size(), 1u);
    EXPECT_FLOAT_EQ(m.lodDistance(), 50);

    struct Case {
        const char* what;
        int levels;
        uint32_t first, count;
    };
    // The first case starts at 3 and asks for 6, which would end at 9 of only 6 indices.
    const Case cases[] = {{"past the end", 1, 3, 6},
                          {"not whole triangles", 1, 0, 4},
                          {"no levels", 0, 0, 3},
                          {"too many levels", MeshChunk::kMaxLevels + 1, 0, 3}};
    for (const Case& c : cases) {
        MeshChunk bad;
        bad.levels = c.levels;
        bad.first[0] = c.first;
        bad.count[0] = c.count;
        EXPECT_FALSE(m.SetChunks(std::span(&bad, 1), 50)) << c.what;
        // The good chunk was still in place before the first case, so a refused call also clears
        // what the mesh had.
        EXPECT_TRUE(m.chunks().empty()) << c.what;
    }
    ASSERT_TRUE(m.SetChunks(std::span(&good, 1), 50));
    // Even an identical list counts as new.
    ASSERT_TRUE(m.SetTriangles(t));
    EXPECT_TRUE(m.chunks().empty()) << "new triangles drop the old chunks";
}

}  // namespace
