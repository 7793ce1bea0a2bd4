/*
 * Collects flat-shaded polygons in parallel lists and bakes them into a mesh. Loft joins outlines
 * into side plates and passes them to Face, which settles their winding before Emit stores them;
 * its caps go straight into the lists. ExtrudeAcross and BevelBox build on Loft, and Append merges
 * one builder into another. Vertices, normals, paints and uvs must grow together, since one
 * triangle index serves them all. Set the paint before adding the faces it tints, and call Finish
 * last, as it rescales the stored geometry in place.
 */
#include "content/flat_builder.h"

#include <algorithm>
#include <cmath>

namespace content {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

void FlatBuilder::Face(std::initializer_list<Vec3> corners, Vec3 outward, bool twoSided) {
    std::vector<Vec3> p(corners);
    if (p.size() < 3) return;
    Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    // If the first three corners lie on one line, a later corner supplies the normal; a face
    // without area is dropped.
    for (size_t i = 3; i < p.size() && glm::length(n) < 1e-9f; ++i) n = glm::cross(p[1] - p[0], p[i] - p[0]);
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    if (glm::dot(n, outward) < 0) {
        std::reverse(p.begin(), p.end());
        n = -n;
    }
    Emit(p, n);
    if (twoSided) {
        // The back gets vertices of its own, because a shared vertex could hold only one of the
        // two normals.
        std::reverse(p.begin(), p.end());
        Emit(p, -n);
    }
}

void FlatBuilder::Emit(const std::vector<Vec3>& p, Vec3 n) {
    // texture coordinates from the two axes across the face
    Vec3 u = std::abs(n.y) > 0.7f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
    // For a face towards +z, u is +x and v is +y, so a unit-box side maps to 0..1.
    Vec3 v = glm::cross(n, u);
    int32_t base = static_cast<int32_t>(vertices.size());
    for (const Vec3& c : p) {
        vertices.push_back(c);
        normals.push_back(n);
        paints.push_back(paint);
        uvs.emplace_back(glm::dot(c, u) + 0.5f, glm::dot(c, v) + 0.5f);
    }
    // a fan whose triangles have the face's normal as cross(b − a, c − a): the front, as Mesh counts it
    for (size_t i = 1; i + 1 < p.size(); ++i)
        triangles.insert(triangles.end(), {base, base + static_cast<int32_t>(i), base + static_cast<int32_t>(i + 1)});
}

void FlatBuilder::Append(const FlatBuilder& other, const eng::Mat4& m) {
    int32_t base = static_cast<int32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. The matrix must be
    // invertible and must not mirror, since the triangles keep their corner order.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(Vec3(m * eng::Vec4(other.vertices[i], 1)));
        normals.push_back(glm::normalize(nm * other.normals[i]));
        paints.push_back(other.paints[i]);
        uvs.push_back(other.uvs[i]);
    }
    for (int32_t t : other.triangles) triangles.push_back(base + t);
}

std::shared_ptr<eng::Mesh> FlatBuilder::Finish(float occlusion) {
    // squeeze what sticks out (jittered outlines) back into the unit box
    Vec3 reach(0.5f);
    // Starting at 0.5 means a smaller model is never stretched. A vertex at x = 0.6 scales the
    // whole x axis by 0.5 / 0.6, the other axes staying as they are.
    for (const Vec3& p : vertices) reach = glm::max(reach, glm::abs(p));
    Vec3 squeeze = Vec3(0.5f) / reach;
    for (Vec3& p : vertices) p *= squeeze;
    for (Vec3& n : normals) n = glm::normalize(n / squeeze);
    float lo = 1e9f, hi = -1e9f;
    for (const Vec3& v : vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    std::vector<Color> colors;
    colors.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        float t = hi > lo ? (vertices[i].y - lo) / (hi - lo) : 1;
        // With occlusion 0.35 the lowest vertices get 0.65, those a quarter of the way up 0.825
        // and the top 1; a model without height stays at 1.
        float shade = 1 - occlusion * (1 - std::sqrt(t));
        if (normals[i].y < -0.5f) shade *= 0.7f;  // undersides
        Vec3 c = (i < paints.size() ? paints[i] : Vec3(1)) * shade;
        colors.push_back({c.x, c.y, c.z, 1});
    }
    auto m = std::make_shared<eng::Mesh>();
    m->SetVertices(vertices);
    m->SetTriangles(triangles);
    m->SetUVs(uvs);
    m->SetNormals(normals);
    m->SetColors(colors);
    return m;
}

void Loft(FlatBuilder& b, const std::vector<Ring>& rings, bool capBottom, bool capTop) {
    Vec3 centre(0);
    size_t count = 0;
    for (const Ring& r : rings)
        for (Vec2 p : r.points) centre += Vec3(p.x, r.y, p.y), ++count;
    centre /= static_cast<float>(std::max<size_t>(count, 1));
    // Points of equal index are joined, so each ring needs as many points as the one below it.
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring &a = rings[k], &c = rings[k + 1];
        const size_t n = a.points.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Vec3 p0(a.points[i].x, a.y, a.points[i].y), p1(a.points[j].x, a.y, a.points[j].y);
            Vec3 p2(c.points[j].x, c.y, c.points[j].y), p3(c.points[i].x, c.y, c.points[i].y);
            Vec3 mid = (p0 + p1 + p2 + p3) * 0.25f;
            // Outward is measured level from the loft's vertical axis; a plate centred on that
            // axis falls back to the direction from the centre point.
            Vec3 out = mid - Vec3(centre.x, mid.y, centre.z);
            if (glm::length(out) < 1e-6f) out = mid - centre;
            b.Face({p0, p1, p2, p3}, out);
        }
    }
    auto cap = [&](const Ring& r, float facing) {
        std::vector<Vec3> p;
        for (Vec2 q : r.points) p.emplace_back(q.x, r.y, q.y);
        Vec3 n(0, facing, 0);
        // Face() takes a list; build the fan here
        int32_t base = static_cast<int32_t>(b.vertices.size());
        for (const Vec3& c : p) {
            b.vertices.push_back(c);
            b.normals.push_back(n);
            b.paints.push_back(b.paint);
            b.uvs.emplace_back(c.x + 0.5f, c.z + 0.5f);
        }
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            int32_t i1 = base + static_cast<int32_t>(i), i2 = base + static_cast<int32_t>(i + 1);
            Vec3 f = glm::cross(p[i] - p[0], p[i + 1] - p[0]);
            if (glm::dot(f, n) < 0) std::swap(i1, i2);  // the front towards the normal
            b.triangles.insert(b.triangles.end(), {base, i1, i2});
        }
    };
    // The caps face down and up, which relies on the rings being listed from the lowest to the
    // highest.
    if (capBottom) cap(rings.front(), -1);
    if (capTop) cap(rings.back(), 1);
}

std::vector<Vec2> Chamfered(float x0, float x1, float z0, float z1, float c) {
    return {{x1 - c, z0}, {x1, z0 + c}, {x1, z1 - c}, {x1 - c, z1}, {x0 + c, z1}, {x0, z1 - c}, {x0, z0 + c}, {x0 + c, z0}};
}

std::vector<Vec2> Circle(float r, int n, float squashZ, float shiftZ) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        // The half step centres a flat side on +x, so with 8 points the outline reaches only about
        // 0.92 r there.
        float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        p.emplace_back(std::cos(a) * r, std::sin(a) * r * squashZ + shiftZ);
    }
    return p;
}

namespace {

uint32_t Hash(uint32_t x) {
    x ^= x >> 16, x *= 0x7feb352du, x ^= x >> 15, x *= 0x846ca68bu, x ^= x >> 16;
    return x;
}
}  // namespace

// The seed is replaced by its hash, so equal starting seeds repeat the sequence. Without the added
// constant a seed of 0 would stay 0. The 24 bits kept fit a float exactly, and both 0 and 1 can
// occur.
float Random(uint32_t& seed) { return static_cast<float>((seed = Hash(seed + 0x9e3779b9u)) & 0xffffff) / 16777215.0f; }

void ExtrudeAcross(FlatBuilder& b, const std::vector<Vec2>& profile, float x0, float x1, float bevel) {
    // a loft along its own y, turned so that y runs across x: (x, y, z) of the loft is (z, x, y) here
    Vec2 centre(0);
    for (Vec2 p : profile) centre += p;
    centre /= static_cast<float>(std::max<size_t>(profile.size(), 1));
    std::vector<Vec2> inset;
    for (Vec2 p : profile) {
        Vec2 in = centre - p;
        float d = glm::length(in);
        // Each point moves towards the centre by the bevel's length; one already closer than that
        // stays, so it can't overshoot.
        inset.push_back(d > bevel ? p + in * (bevel / d) : p);
    }
    FlatBuilder part;
    part.paint = b.paint;
    // The ends lie one bevel outside the full profile, so x1 − x0 must be at least twice the
    // bevel.
    Loft(part, {{x0, inset}, {x0 + bevel, profile}, {x1 - bevel, profile}, {x1, inset}});
    const eng::Mat4 turn(eng::Vec4(0, 0, 1, 0), eng::Vec4(1, 0, 0, 0), eng::Vec4(0, 1, 0, 0), eng::Vec4(0, 0, 0, 1));
    b.Append(part, turn);
}

// With c = 0.08 the end caps span ±0.42 and the full width is reached 0.08 further in. Keep c
// below 0.25, or the corner cuts of the caps meet.
FlatBuilder BevelBox(float c) {
    FlatBuilder b;
    Loft(b, {{-0.5f, Chamfered(-0.5f + c, 0.5f - c, -0.5f + c, 0.5f - c, c)},
             {-0.5f + c, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, c)},
             {0.5f - c, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, c)},
             {0.5f, Chamfered(-0.5f + c, 0.5f - c, -0.5f + c, 0.5f - c, c)}});
    return b;
}

}  // namespace content
