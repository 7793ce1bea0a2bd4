/*
 * Stores a mesh's arrays and keeps its indices within the vertices. Data is set in the order
 * vertices, triangles, chunks, because each step is checked against the one before and can drop
 * what follows. Bounds are updated with the vertices, normals only on request.
 */
#include "platform/render/mesh.h"

#include <algorithm>

namespace eng {

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    // The stored highest index saves a scan of the triangles: with a highest index of 7 they
    // survive a cut to 8 vertices, but not to 7.
    if (maxIndex_ >= static_cast<int32_t>(vertices_.size())) {
        triangles_.clear();
        chunks_.clear();
        maxIndex_ = -1;
    }
    RecalculateBounds();
    ++version_;
}

bool Mesh::SetTriangles(std::span<const int32_t> indices) {
    triangles_.clear();
    chunks_.clear();
    maxIndex_ = -1;
    // Raised before the checks, since the old triangles are gone even when the new ones are
    // refused.
    ++version_;
    if (indices.size() % 3 != 0) return false;
    // With hi at -1 an empty list passes the range check and leaves maxIndex_ at -1.
    int32_t lo = 0, hi = -1;
    for (int32_t i : indices) {
        lo = std::min(lo, i);
        hi = std::max(hi, i);
    }
    if (lo < 0 || hi >= static_cast<int32_t>(vertices_.size())) return false;
    triangles_.assign(indices.begin(), indices.end());
    maxIndex_ = hi;
    return true;
}

bool Mesh::SetChunks(std::span<const MeshChunk> chunks, float lodDistance) {
    chunks_.clear();
    ++version_;
    for (const MeshChunk& c : chunks) {
        if (c.levels < 1 || c.levels > MeshChunk::kMaxLevels) return false;
        for (int l = 0; l < c.levels; ++l) {
            const size_t first = c.first[static_cast<size_t>(l)], count = c.count[static_cast<size_t>(l)];
            // With 12 indices, first 6 and count 6 fit, while first 9 and count 6 are refused.
            if (first % 3 != 0 || count % 3 != 0 || first + count > triangles_.size()) return false;
        }
    }
    chunks_.assign(chunks.begin(), chunks.end());
    lodDistance_ = std::max(0.0f, lodDistance);
    return true;
}

void Mesh::SetUVs(std::span<const Vec2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
    ++version_;
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    ++version_;
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.assign(colors.begin(), colors.end());
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3(0));
    // The setters keep each index below the vertex count, so none is checked here.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // cross of the two edges has the triangle's doubled area as its length: an area-weighted sum
        Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vec3& n : normals_) {
        float len = glm::length(n);
        // Vertices without triangles, or whose normals cancel out, point up instead of dividing by
        // zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = {lo, hi};
}

// The vectors keep their capacity for the next build; lodDistance_ is left as it is.
void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uvs_.clear();
    normals_.clear();
    colors_.clear();
    chunks_.clear();
    bounds_ = {};
    maxIndex_ = -1;
    ++version_;
}

}  // namespace eng
