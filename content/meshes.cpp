/*
 * Builds primitive meshes centred on the origin and turns a height field into a chunked terrain
 * mesh. The primitives gather their vertices in a Builder, partly through Ring, Cap and
 * SphereBand; it settles each triangle's winding from the vertex normals, and Finish hands the
 * arrays to a mesh. BuildTerrain works without the Builder, so its index order must be right as
 * written: it lays down grid points, then skirt points, then the triangles that refer to both.
 */
#include "content/meshes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>


namespace content {

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

/// Collects vertices with normals; triangles are turned so their front faces the way the normals point.
struct Builder {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<int32_t> triangles;

    // Returns the new vertex's index, which addresses vertices, normals and uvs alike. The normal
    // may have any length but zero, as it is normalised here.
    int32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
        vertices.push_back(p);
        normals.push_back(glm::normalize(n));
        uvs.push_back(uv);
        return static_cast<int32_t>(vertices.size() - 1);
    }
    void Triangle(int32_t a, int32_t b, int32_t c) {
        Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::length(face) < 1e-9f) return;  // a corner at a pole or the tip: nothing to draw
        // The corners may come in either order: a face pointing against the sum of its normals has
        // two of them swapped. That lets Cap use one loop for top and bottom.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    void Quad(int32_t a, int32_t b, int32_t c, int32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<eng::Mesh> Finish() {
        auto m = std::make_shared<eng::Mesh>();
        m->SetVertices(vertices);
        m->SetTriangles(triangles);
        m->SetUVs(uvs);
        m->SetNormals(normals);
        return m;
    }
};

/// A ring of side vertices around the y axis at height y with radius r, normals tilted by `slope`.
void Ring(Builder& b, int segments, float y, float r, float v, float slope, std::vector<int32_t>& out) {
    out.clear();
    // Runs to s == segments, so the last vertex sits on the first but with u = 1 instead of 0.
    // Sharing one vertex would squeeze the texture backwards into the last column.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec3 dir(std::sin(a), 0, std::cos(a));
        out.push_back(b.Add(dir * r + Vec3(0, y, 0), dir + Vec3(0, slope, 0),
                            {static_cast<float>(s) / static_cast<float>(segments), v}));
    }
}

// A flat disc with vertices of its own, because its rim needs the straight normal (0, facing, 0)
// while side vertices at the same place point outwards. facing is 1 for a top, -1 for a bottom.
void Cap(Builder& b, int segments, float y, float r, float facing) {
    int32_t center = b.Add({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    std::vector<int32_t> rim;
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        rim.push_back(b.Add({std::sin(a) * r, y, std::cos(a) * r}, {0, facing, 0},
                            {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}));
    }
    for (int s = 0; s < segments; ++s) b.Triangle(center, rim[s], rim[s + 1]);
}

/// Rows of a sphere of radius r from latitude lat0 to lat1 (radians, −π/2 bottom), centred at yOffset.
void SphereBand(Builder& b, int rows, int segments, float r, float lat0, float lat1, float yOffset, float v0,
                float v1) {
    // prev holds the row below the one being built. rows and segments must be at least 1, or the
    // divisions below give 0/0; the callers clamp them.
    std::vector<int32_t> prev, cur;
    for (int i = 0; i <= rows; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rows);
        float lat = lat0 + (lat1 - lat0) * t;
        cur.clear();
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n(std::cos(lat) * std::sin(a), std::sin(lat), std::cos(lat) * std::cos(a));
            cur.push_back(b.Add(n * r + Vec3(0, yOffset, 0), n,
                                {static_cast<float>(s) / static_cast<float>(segments), v0 + (v1 - v0) * t}));
        }
        if (i > 0)
            for (int s = 0; s < segments; ++s) b.Quad(prev[s], cur[s], cur[s + 1], prev[s + 1]);
        std::swap(prev, cur);
    }
}

}  // namespace

// Four vertices per face, 24 in all, keep the edges hard: a shared corner could hold only one
// normal.
std::shared_ptr<eng::Mesh> MakeBox() {
    Builder b;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // two axes across the face
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
        // For n = (1, 0, 0), u is (0, 0, -1) and v is (0, 1, 0), so v runs upwards on the sides.
        // Top and bottom take a fixed u because crossing the y axis with itself gives zero.
        Vec3 v = glm::cross(n, u);
        Vec3 c = n * 0.5f;
        int32_t i0 = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        int32_t i1 = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        int32_t i2 = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        int32_t i3 = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return b.Finish();
}

std::shared_ptr<eng::Mesh> MakeCylinder(int segments) {
    segments = std::max(3, segments);
    Builder b;
    std::vector<int32_t> bottom, top;
    Ring(b, segments, -0.5f, 0.5f, 0, 0, bottom);
    std::vector<int32_t> keep = bottom;
    Ring(b, segments, 0.5f, 0.5f, 1, 0, top);
    for (int s = 0; s < segments; ++s) b.Quad(keep[s], top[s], top[s + 1], keep[s + 1]);
    Cap(b, segments, 0.5f, 0.5f, 1);
    Cap(b, segments, -0.5f, 0.5f, -1);
    return b.Finish();
}

std::shared_ptr<eng::Mesh> MakeCone(int segments) {
    segments = std::max(3, segments);
    Builder b;
    std::vector<int32_t> base, tip;
    // Going up the side, the radius shrinks by 0.5 over a height of 1. The normal (1, 0.5) is
    // perpendicular to that direction (-0.5, 1), hence the slope of 0.5.
    Ring(b, segments, -0.5f, 0.5f, 0, 0.5f, base);
    std::vector<int32_t> keep = base;
    // one tip vertex per segment, so each side column keeps its own smooth normal
    for (int s = 0; s <= segments; ++s) {
        // Half a segment on, the tip's normal points through the middle of its column: with 4
        // segments the first column spans 0° to 90° and its tip faces 45°.
        float a = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        tip.push_back(b.Add({0, 0.5f, 0}, Vec3(std::sin(a), 0.5f, std::cos(a)),
                            {(static_cast<float>(s) + 0.5f) / static_cast<float>(segments), 1}));
    }
    for (int s = 0; s < segments; ++s) b.Triangle(keep[s], tip[s], keep[s + 1]);
    Cap(b, segments, -0.5f, 0.5f, -1);
    return b.Finish();
}

std::shared_ptr<eng::Mesh> MakeSphere(int rings, int segments) {
    Builder b;
    // With a single row both latitudes would be poles and the sphere would collapse to a line, so
    // there are at least 2.
    SphereBand(b, std::max(2, rings), std::max(3, segments), 0.5f, -kPi / 2, kPi / 2, 0, 0, 1);
    return b.Finish();
}

// Two hemispheres centred at y = -0.5 and 0.5 with a straight side between them, 2 high in all.
// rings counts the rows of one hemisphere, so 1 is enough to join pole and equator.
std::shared_ptr<eng::Mesh> MakeCapsule(int rings, int segments) {
    rings = std::max(1, rings);
    segments = std::max(3, segments);
    Builder b;
    SphereBand(b, rings, segments, 0.5f, -kPi / 2, 0, -0.5f, 0, 0.25f);
    std::vector<int32_t> low, high;
    Ring(b, segments, -0.5f, 0.5f, 0.25f, 0, low);
    std::vector<int32_t> keep = low;
    Ring(b, segments, 0.5f, 0.5f, 0.75f, 0, high);
    for (int s = 0; s < segments; ++s) b.Quad(keep[s], high[s], high[s + 1], keep[s + 1]);
    SphereBand(b, rings, segments, 0.5f, 0, kPi / 2, 0.5f, 0.75f, 1);
    return b.Finish();
}

std::shared_ptr<eng::Mesh> MakePlane(int cells) {
    cells = std::max(1, cells);
    Builder b;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            b.Add({u - 0.5f, 0, v - 0.5f}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // A row holds cells + 1 points. With cells = 2, the cell at x = 1, z = 1 starts at i =
            // 4 and has the corners 4, 7, 8 and 5.
            int32_t i = z * (cells + 1) + x;
            b.Quad(i, i + cells + 1, i + cells + 2, i + 1);
        }
    return b.Finish();
}

// Sets the geometry of the caller's mesh. The field needs at least two points a side, since sizes
// are divided by resolution - 1. The ground starts at x = z = 0 and is not centred as the
// primitives are.
void BuildTerrain(eng::Mesh& mesh, const eng::HeightField& field, float uvRepeat, int chunkCells, float lodDistance,
                  float skirtDepth) {
    const int n = field.resolution();
    const int cells = n - 1;
    chunkCells = std::max(1, chunkCells);
    const float dx = field.size().x / static_cast<float>(cells), dz = field.size().z / static_cast<float>(cells);
    auto index = [n](int ix, int iz) { return static_cast<int32_t>(iz * n + ix); };

    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    vertices.reserve(static_cast<size_t>(n) * n);
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            float u = static_cast<float>(ix) / static_cast<float>(cells);
            float v = static_cast<float>(iz) / static_cast<float>(cells);
            vertices.emplace_back(u * field.size().x, field.Sample(ix, iz), v * field.size().z);
            uvs.emplace_back(u * uvRepeat, v * uvRepeat);
            // the slope across the neighbouring points: the smooth normal of the cells around
            int xa = std::max(0, ix - 1), xb = std::min(cells, ix + 1), za = std::max(0, iz - 1), zb = std::min(cells, iz + 1);
            // Inside the field the two samples are two steps apart, at the border one, so the
            // divisor follows xb - xa. Heights 1 and 3 with dx = 2 give 2 / (2 * 2) = 0.5.
            float sx = (field.Sample(xb, iz) - field.Sample(xa, iz)) / (static_cast<float>(xb - xa) * dx);
            float sz = (field.Sample(ix, zb) - field.Sample(ix, za)) / (static_cast<float>(zb - za) * dz);
            normals.push_back(glm::normalize(Vec3(-sx, 1, -sz)));
        }

    // Skirts: a copy, hung below, of every point on a chunk's edge. They close the cracks where a chunk
    // drawn coarse meets a finer neighbour.
    std::vector<int32_t> skirt(vertices.size(), -1);
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix) {
            // Points inside a chunk keep -1. The last row and column are tested separately because
            // cells need not be a multiple of chunkCells. Neighbouring chunks share one copy of a
            // common edge point.
            if (ix % chunkCells != 0 && ix != cells && iz % chunkCells != 0 && iz != cells) continue;
            int32_t i = index(ix, iz);
            skirt[static_cast<size_t>(i)] = static_cast<int32_t>(vertices.size());
            vertices.push_back(vertices[static_cast<size_t>(i)] - Vec3(0, skirtDepth, 0));
            normals.push_back(normals[static_cast<size_t>(i)]);
            uvs.push_back(uvs[static_cast<size_t>(i)]);
        }
    auto skirtOf = [&](int32_t i) { return skirt[static_cast<size_t>(i)]; };

    std::vector<int32_t> triangles;
    std::vector<eng::MeshChunk> chunks;
    for (int z0 = 0; z0 < cells; z0 += chunkCells)
        for (int x0 = 0; x0 < cells; x0 += chunkCells) {
            // The last chunks may be smaller: 70 cells in chunks of 32 give 32, 32 and 6.
            const int sx = std::min(chunkCells, cells - x0), sz = std::min(chunkCells, cells - z0);
            eng::MeshChunk chunk;
            chunk.levels = 0;
            Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (int iz = z0; iz <= z0 + sz; ++iz)
                for (int ix = x0; ix <= x0 + sx; ++ix) {
                    lo = glm::min(lo, vertices[static_cast<size_t>(index(ix, iz))]);
                    hi = glm::max(hi, vertices[static_cast<size_t>(index(ix, iz))]);
                }
            // Lowered by skirtDepth so that the box also encloses the hanging skirts.
            chunk.bounds = {lo - Vec3(0, skirtDepth, 0), hi};
            // The step doubles while it divides both sides, so the loops end exactly on the
            // chunk's edge. If the level limit allows, a 6 × 32 chunk gets steps 1 and 2, as 4
            // does not divide 6. Coarser levels pick from the same vertices and add only indices.
            for (int step = 1; chunk.levels < eng::MeshChunk::kMaxLevels - 1 && sx % step == 0 && sz % step == 0 &&
                               step <= std::max(sx, sz);
                 step *= 2) {
                const auto l = static_cast<size_t>(chunk.levels++);
                chunk.first[l] = static_cast<uint32_t>(triangles.size());
                for (int iz = z0; iz < z0 + sz; iz += step)
                    for (int ix = x0; ix < x0 + sx; ix += step) {
                        int32_t i00 = index(ix, iz), i10 = index(ix + step, iz), i01 = index(ix, iz + step),
                                i11 = index(ix + step, iz + step);
                        // split along the diagonal from (ix + 1, iz) to (ix, iz + 1), as the physics does;
                        // corners clockwise seen from above
                        triangles.insert(triangles.end(), {i00, i01, i10, i10, i01, i11});
                    }
                {
                    // the edges, both faces: seen from whichever side is open
                    auto edge = [&](int ax, int az, int bx, int bz) {
                        // Both points lie on a chunk edge, so skirtOf never gives -1 here. The
                        // last six indices are the first two triangles turned round.
                        int32_t a = index(ax, az), b = index(bx, bz), as = skirtOf(a), bs = skirtOf(b);
                        triangles.insert(triangles.end(), {a, b, as, b, bs, as, a, as, b, b, as, bs});
                    };
                    for (int ix = x0; ix < x0 + sx; ix += step) {
                        edge(ix, z0, ix + step, z0);
                        edge(ix, z0 + sz, ix + step, z0 + sz);
                    }
                    for (int iz = z0; iz < z0 + sz; iz += step) {
                        edge(x0, iz, x0, iz + step);
                        edge(x0 + sx, iz, x0 + sx, iz + step);
                    }
                }
                // Counts indices, skirts included: a 32 × 32 chunk has 32 * 32 * 6 + 4 * 32 * 12 =
                // 7680 at step 1 and 2304 at step 2.
                chunk.count[l] = static_cast<uint32_t>(triangles.size()) - chunk.first[l];
            }
            chunks.push_back(chunk);
        }
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.SetChunks(chunks, lodDistance);
    mesh.SetUVs(uvs);
    mesh.SetNormals(normals);
}

}  // namespace content
