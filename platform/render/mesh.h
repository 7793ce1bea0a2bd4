// Run-time meshes: vertex positions, triangles, texture coordinates and normals.
//
// A Mesh is plain CPU data; the renderer uploads it when its version changes. Setting
// data copies into buffers the mesh keeps, so a mesh rebuilt every frame with the same
// sizes allocates nothing after the first build.
//
// Winding: a triangle's front face is the side from which its corners run clockwise
// (x right, y up, z forward). RecalculateNormals gives each vertex the area-weighted sum
// of the front-face normals of the triangles that use it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.h"

namespace eng {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

/// A piece of a large mesh (the ground) that the renderer culls on its own and draws at a level
/// of detail for its distance: level 0 within lodDistance of the camera, level 1 within twice
/// that, and so on. Each level is a range of triangles() (in indices, three per triangle).
struct MeshChunk {
    static constexpr int kMaxLevels = 4;
    Bounds bounds;
    int levels = 1;
    std::array<uint32_t, kMaxLevels> first{};
    std::array<uint32_t, kMaxLevels> count{};
};

class Mesh {
public:
    Mesh() = default;

    /// Replaces the vertex positions. Triangles that would point past the new vertex count are dropped.
    void SetVertices(std::span<const Vec3> vertices);
    /// Replaces the triangles (three indices each). Returns false and leaves the mesh without triangles
    /// when the count is not a multiple of three or an index is outside the vertices.
    bool SetTriangles(std::span<const int32_t> indices);
    /// Texture coordinates, one per vertex; a different count is kept but ignored when drawing.
    void SetUVs(std::span<const Vec2> uvs);
    void SetNormals(std::span<const Vec3> normals);
    /// Colours, one per vertex, multiplying the material's (baked shading, painted ground); a
    /// different count is kept but ignored when drawing.
    void SetColors(std::span<const Color> colors);
    void RecalculateNormals();
    /// Cuts the mesh into chunks (after SetTriangles, which drops them). Returns false and keeps no
    /// chunks when a range lies outside the triangles or is not whole triangles.
    bool SetChunks(std::span<const MeshChunk> chunks, float lodDistance);
    void RecalculateBounds();
    void Clear();

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const Bounds& bounds() const { return bounds_; }
    const std::vector<MeshChunk>& chunks() const { return chunks_; }
    float lodDistance() const { return lodDistance_; }
    size_t vertexCount() const { return vertices_.size(); }

    /// Grows with every change; the renderer re-uploads when it differs from what it holds.
    uint64_t version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int32_t> triangles_;
    std::vector<Vec2> uvs_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    Bounds bounds_;
    std::vector<MeshChunk> chunks_;
    float lodDistance_ = 0;
    int32_t maxIndex_ = -1;
    uint64_t version_ = 0;
};

}  // namespace eng
