#include "content/models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/render_library.h"

namespace content {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
const Vec3 kBark(1.5f, 0.66f, 0.9f);  // turns a foliage green into bark brown

/// Flat-shaded faces: every face has vertices of its own, so its plates show crisp edges.
struct FlatBuilder {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec3> paints;  // per vertex: a tint on the material's colour (tree trunks)
    Vec3 paint{1};
    std::vector<Vec2> uvs;
    std::vector<int32_t> triangles;

    /// A convex polygon; the front is the side its normal points to (turned to face `outward`).
    void Face(std::initializer_list<Vec3> corners, Vec3 outward, bool twoSided = false) {
        std::vector<Vec3> p(corners);
        if (p.size() < 3) return;
        Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        for (size_t i = 3; i < p.size() && glm::length(n) < 1e-9f; ++i) n = glm::cross(p[1] - p[0], p[i] - p[0]);
        if (glm::length(n) < 1e-9f) return;
        n = glm::normalize(n);
        if (glm::dot(n, outward) < 0) {
            std::reverse(p.begin(), p.end());
            n = -n;
        }
        Emit(p, n);
        if (twoSided) {
            std::reverse(p.begin(), p.end());
            Emit(p, -n);
        }
    }
    void Emit(const std::vector<Vec3>& p, Vec3 n) {
        // texture coordinates from the two axes across the face
        Vec3 u = std::abs(n.y) > 0.7f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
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
    void Append(const FlatBuilder& other, const eng::Mat4& m) {
        int32_t base = static_cast<int32_t>(vertices.size());
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        for (size_t i = 0; i < other.vertices.size(); ++i) {
            vertices.push_back(Vec3(m * eng::Vec4(other.vertices[i], 1)));
            normals.push_back(glm::normalize(nm * other.normals[i]));
            paints.push_back(other.paints[i]);
            uvs.push_back(other.uvs[i]);
        }
        for (int32_t t : other.triangles) triangles.push_back(base + t);
    }
    /// Shade baked in: lower vertices darker, as the sky reaches them less.
    std::shared_ptr<eng::Mesh> Finish(float occlusion = 0.35f) {
        // squeeze what sticks out (jittered outlines) back into the unit box
        Vec3 reach(0.5f);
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
};

/// One level of a loft: a convex outline (the same number of points at every level) at height y.
struct Ring {
    float y;
    std::vector<Vec2> points;  // x, z
};

/// Plates between consecutive rings, and caps at both ends.
void Loft(FlatBuilder& b, const std::vector<Ring>& rings, bool capBottom = true, bool capTop = true) {
    Vec3 centre(0);
    size_t count = 0;
    for (const Ring& r : rings)
        for (Vec2 p : r.points) centre += Vec3(p.x, r.y, p.y), ++count;
    centre /= static_cast<float>(std::max<size_t>(count, 1));
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring &a = rings[k], &c = rings[k + 1];
        const size_t n = a.points.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Vec3 p0(a.points[i].x, a.y, a.points[i].y), p1(a.points[j].x, a.y, a.points[j].y);
            Vec3 p2(c.points[j].x, c.y, c.points[j].y), p3(c.points[i].x, c.y, c.points[i].y);
            Vec3 mid = (p0 + p1 + p2 + p3) * 0.25f;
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
    if (capBottom) cap(rings.front(), -1);
    if (capTop) cap(rings.back(), 1);
}

/// A rectangle with its corners cut by c: eight points, counter-clockwise seen from above.
std::vector<Vec2> Chamfered(float x0, float x1, float z0, float z1, float c) {
    return {{x1 - c, z0}, {x1, z0 + c}, {x1, z1 - c}, {x1 - c, z1}, {x0 + c, z1}, {x0, z1 - c}, {x0, z0 + c}, {x0 + c, z0}};
}

std::vector<Vec2> Circle(float r, int n, float squashZ = 1, float shiftZ = 0) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        p.emplace_back(std::cos(a) * r, std::sin(a) * r * squashZ + shiftZ);
    }
    return p;
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16, x *= 0x7feb352du, x ^= x >> 15, x *= 0x846ca68bu, x ^= x >> 16;
    return x;
}
float Random(uint32_t& seed) { return static_cast<float>((seed = Hash(seed + 0x9e3779b9u)) & 0xffffff) / 16777215.0f; }

FlatBuilder BevelBox(float c = 0.08f) {
    FlatBuilder b;
    Loft(b, {{-0.5f, Chamfered(-0.5f + c, 0.5f - c, -0.5f + c, 0.5f - c, c)},
             {-0.5f + c, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, c)},
             {0.5f - c, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, c)},
             {0.5f, Chamfered(-0.5f + c, 0.5f - c, -0.5f + c, 0.5f - c, c)}});
    return b;
}

}  // namespace

std::shared_ptr<eng::Mesh> MakeBevelBox() { return BevelBox().Finish(0.25f); }

std::shared_ptr<eng::Mesh> MakeSlopedHull() {
    FlatBuilder b;
    // side view: nose low in front, a long upper glacis, a sloped rear plate
    Loft(b, {{-0.5f, Chamfered(-0.40f, 0.40f, -0.40f, 0.36f, 0.04f)},
             {-0.05f, Chamfered(-0.42f, 0.42f, -0.48f, 0.50f, 0.04f)},
             {0.12f, Chamfered(-0.5f, 0.5f, -0.5f, 0.46f, 0.05f)},
             {0.5f, Chamfered(-0.46f, 0.46f, -0.45f, 0.10f, 0.05f)}});
    return b.Finish(0.4f);
}

namespace {

std::shared_ptr<eng::Mesh> MakeCastTurret() {
    FlatBuilder b;
    // rounded, the back wider than the front, a low dome on top
    Loft(b, {{-0.5f, Circle(0.44f, 12, 1.0f, 0.0f)},
             {-0.1f, Circle(0.5f, 12, 1.0f, -0.02f)},
             {0.3f, Circle(0.46f, 12, 0.95f, -0.05f)},
             {0.5f, Circle(0.32f, 12, 0.9f, -0.08f)}});
    return b.Finish(0.35f);
}

std::shared_ptr<eng::Mesh> MakeWeldedTurret() {
    FlatBuilder b;
    // flat sides, a wedge front and a long bustle at the back
    std::vector<Vec2> low = {{0.30f, 0.5f}, {0.5f, 0.22f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.22f}, {-0.30f, 0.5f}};
    std::vector<Vec2> high = {{0.22f, 0.36f}, {0.42f, 0.12f}, {0.42f, -0.46f}, {-0.42f, -0.46f}, {-0.42f, 0.12f}, {-0.22f, 0.36f}};
    Loft(b, {{-0.5f, low}, {0.2f, low}, {0.5f, high}});
    return b.Finish(0.35f);
}

std::shared_ptr<eng::Mesh> MakeMuzzleBrake() {
    FlatBuilder b;
    Loft(b, {{-0.5f, Circle(0.36f, 10)},
             {-0.3f, Circle(0.5f, 10)},
             {-0.1f, Circle(0.5f, 10)},
             {-0.06f, Circle(0.34f, 10)},
             {0.06f, Circle(0.34f, 10)},
             {0.1f, Circle(0.5f, 10)},
             {0.42f, Circle(0.5f, 10)},
             {0.5f, Circle(0.4f, 10)}});
    return b.Finish(0.1f);
}

std::shared_ptr<eng::Mesh> MakeRoadWheel() {
    FlatBuilder b;
    // a rubber tyre with a sloped face and a hub on each side: the same from both ends, so one
    // rotation serves either side of the tank; ten sides keep it as cheap as a plain drum
    const float profile[][2] = {{-0.5f, 0.14f}, {-0.42f, 0.2f}, {-0.34f, 0.4f}, {-0.26f, 0.5f}, {0.0f, 0.47f},
                                {0.26f, 0.5f},  {0.34f, 0.4f},  {0.42f, 0.2f},  {0.5f, 0.14f}};
    std::vector<Ring> rings;
    for (const auto& level : profile) rings.push_back({level[0], Circle(level[1], 10)});
    Loft(b, rings);
    // the tyres dark, the discs and hubs in the hull's paint
    for (size_t i = 0; i < b.vertices.size(); ++i) {
        Vec2 radial(b.vertices[i].x, b.vertices[i].z);
        if (glm::length(radial) > 0.44f && std::abs(b.vertices[i].y) < 0.3f) b.paints[i] = Vec3(0.3f);
    }
    return b.Finish(0.0f);
}

std::shared_ptr<eng::Mesh> MakePineTree() {
    FlatBuilder b;
    b.paint = kBark;
    Loft(b, {{-0.5f, Circle(0.06f, 6)}, {-0.1f, Circle(0.045f, 6)}}, false, false);
    b.paint = Vec3(1);
    const float tiers[3][3] = {{-0.3f, 0.5f, 0.05f}, {-0.05f, 0.4f, 0.25f}, {0.18f, 0.3f, 0.5f}};
    for (const auto& t : tiers) {
        std::vector<Vec2> ring = Circle(t[1], 7);
        std::vector<Vec2> tip = Circle(0.02f, 7);
        Loft(b, {{t[0], ring}, {t[2], tip}}, true, false);
    }
    return b.Finish(0.45f);
}

std::shared_ptr<eng::Mesh> MakeBroadTree() {
    FlatBuilder b;
    b.paint = kBark;
    Loft(b, {{-0.5f, Circle(0.07f, 6)}, {-0.05f, Circle(0.05f, 6)}}, false, false);
    b.paint = Vec3(1);
    uint32_t seed = 7;
    std::vector<Ring> crown;
    const float levels[5][2] = {{-0.15f, 0.22f}, {0.0f, 0.44f}, {0.2f, 0.5f}, {0.38f, 0.36f}, {0.5f, 0.1f}};
    for (const auto& l : levels) {
        std::vector<Vec2> ring = Circle(l[1], 9);
        for (Vec2& p : ring) p *= 0.85f + 0.3f * Random(seed);
        crown.push_back({l[0], ring});
    }
    Loft(b, crown);
    return b.Finish(0.45f);
}

std::shared_ptr<eng::Mesh> MakeRock() {
    FlatBuilder b;
    uint32_t seed = 3;
    std::vector<Ring> rings;
    const float levels[4][2] = {{-0.5f, 0.42f}, {-0.15f, 0.5f}, {0.2f, 0.38f}, {0.5f, 0.14f}};
    for (const auto& l : levels) {
        std::vector<Vec2> ring = Circle(l[1], 7);
        for (Vec2& p : ring) p *= 0.75f + 0.45f * Random(seed);
        rings.push_back({l[0], ring});
    }
    Loft(b, rings, false, true);
    return b.Finish(0.5f);
}

std::shared_ptr<eng::Mesh> MakeGrassTuft() {
    FlatBuilder b;
    uint32_t seed = 11;
    for (int i = 0; i < 7; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 7 + Random(seed);
        float r = 0.1f + 0.25f * Random(seed);
        Vec3 root(std::cos(a) * r * 0.5f, -0.5f, std::sin(a) * r * 0.5f);
        Vec3 side(-std::sin(a) * 0.07f, 0, std::cos(a) * 0.07f);
        Vec3 tip(std::cos(a) * r, 0.5f - 0.3f * Random(seed), std::sin(a) * r);
        b.Face({root - side, root + side, tip}, Vec3(std::cos(a), 0.3f, std::sin(a)), true);
    }
    // lit like the ground they grow from: normals lean up, whichever side a blade shows
    for (Vec3& n : b.normals) n = glm::normalize(n + Vec3(0, 2.5f, 0));
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Mesh> MakeSandbags() {
    FlatBuilder b;
    FlatBuilder bag = BevelBox(0.2f);
    uint32_t seed = 5;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < (row == 0 ? 5 : 4); ++i) {
            float x = -0.4f + 0.2f * static_cast<float>(i) + (row == 0 ? 0.0f : 0.1f);
            eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(x, -0.25f + 0.5f * static_cast<float>(row), 0));
            m = glm::rotate(m, (Random(seed) - 0.5f) * 0.2f, Vec3(0, 1, 0));
            m = glm::scale(m, Vec3(0.21f, 0.5f, 0.9f));
            b.Append(bag, m);
        }
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Mesh> MakeFence() {
    FlatBuilder b;
    FlatBuilder piece = BevelBox(0.15f);
    for (float x : {-0.47f, 0.47f})
        b.Append(piece, glm::scale(glm::translate(eng::Mat4(1), Vec3(x, 0, 0)), Vec3(0.06f, 1.0f, 0.1f)));
    for (float y : {-0.25f, 0.05f, 0.35f})
        b.Append(piece, glm::scale(glm::translate(eng::Mat4(1), Vec3(0, y, 0)), Vec3(1.0f, 0.08f, 0.05f)));
    return b.Finish(0.2f);
}

std::shared_ptr<eng::Mesh> MakeRoof() {
    FlatBuilder b;
    Vec3 l0(-0.5f, -0.5f, -0.5f), r0(0.5f, -0.5f, -0.5f), t0(0, 0.5f, -0.5f);
    Vec3 l1(-0.5f, -0.5f, 0.5f), r1(0.5f, -0.5f, 0.5f), t1(0, 0.5f, 0.5f);
    b.Face({l0, t0, t1, l1}, Vec3(-1, 0.5f, 0));
    b.Face({r0, r1, t1, t0}, Vec3(1, 0.5f, 0));
    b.Face({l0, r0, t0}, Vec3(0, 0, -1));
    b.Face({l1, t1, r1}, Vec3(0, 0, 1));
    return b.Finish(0.2f);
}

std::shared_ptr<eng::Mesh> MakeWreckHull() {
    FlatBuilder b;
    uint32_t seed = 17;
    std::vector<Ring> rings = {{-0.5f, Chamfered(-0.40f, 0.40f, -0.40f, 0.36f, 0.04f)},
                               {-0.05f, Chamfered(-0.42f, 0.42f, -0.48f, 0.50f, 0.04f)},
                               {0.12f, Chamfered(-0.5f, 0.5f, -0.5f, 0.46f, 0.05f)},
                               {0.45f, Chamfered(-0.44f, 0.44f, -0.42f, 0.10f, 0.05f)}};
    for (size_t k = 1; k < rings.size(); ++k)
        for (Vec2& p : rings[k].points) p += Vec2(Random(seed) - 0.5f, Random(seed) - 0.5f) * 0.06f;
    Loft(b, rings);
    return b.Finish(0.5f);
}

/// Walls of a two-storey block: a plain box a hair inside the unit box, with window panes and a
/// door (painted dark) standing just proud of the walls, so one draw shows them on every side.
std::shared_ptr<eng::Mesh> MakeBuildingBlock() {
    FlatBuilder b;
    const float wall = 0.49f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& n : axes)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 out = n * sign;
            Vec3 u = std::abs(out.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), out);
            Vec3 v = glm::cross(out, u);
            Vec3 c = out * wall;
            b.Face({c - (u + v) * wall, c + (u - v) * wall, c + (u + v) * wall, c - (u - v) * wall}, out);
        }
    // panes: three across the long walls (along x), two across the short ones; two storeys
    const float rows[2] = {-0.12f, 0.24f};
    const float halfHeight = 0.08f;
    b.paint = Vec3(0.2f, 0.22f, 0.26f);
    for (float side : {-1.0f, 1.0f}) {
        for (float row : rows)
            for (float x : {-0.3f, 0.0f, 0.3f}) {
                if (side > 0 && row < 0 && x > 0.2f) continue;  // the door's place
                const float z = side * 0.5f, w = 0.07f;
                b.Face({{x - w, row - halfHeight, z}, {x + w, row - halfHeight, z}, {x + w, row + halfHeight, z},
                        {x - w, row + halfHeight, z}},
                       Vec3(0, 0, side));
            }
        for (float row : rows)
            for (float z : {-0.2f, 0.2f}) {
                const float x = side * 0.5f, w = 0.08f;
                b.Face({{x, row - halfHeight, z - w}, {x, row - halfHeight, z + w}, {x, row + halfHeight, z + w},
                        {x, row + halfHeight, z - w}},
                       Vec3(side, 0, 0));
            }
    }
    b.paint = Vec3(0.34f, 0.25f, 0.18f);  // a wooden door on the front (+z)
    b.Face({{0.22f, -0.5f, 0.5f}, {0.38f, -0.5f, 0.5f}, {0.38f, -0.22f, 0.5f}, {0.22f, -0.22f, 0.5f}}, Vec3(0, 0, 1));
    return b.Finish(0.3f);
}

/// A crawler track: a band round a stadium-shaped path in the y-z plane. Its outer face runs v from 0
/// to 1 once round the path (scroll the texture along v to move the links); the side faces are plain.
std::shared_ptr<eng::Mesh> MakeTrackBand() {
    FlatBuilder b;
    const int arc = 6;
    const float r = 0.5f, straight = 0.5f - r * 0.5f;  // end radius in the unit box, after the squeeze below
    std::vector<Vec2> path;                             // (z, y), round the loop
    for (int i = 0; i <= arc; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / arc;
        path.emplace_back(straight + std::cos(a) * r * 0.5f, std::sin(a) * r);
    }
    for (int i = 0; i <= arc; ++i) {
        float a = kPi / 2 + kPi * static_cast<float>(i) / arc;
        path.emplace_back(-straight + std::cos(a) * r * 0.5f, std::sin(a) * r);
    }
    float total = 0;
    std::vector<float> along(path.size() + 1, 0);
    for (size_t i = 0; i < path.size(); ++i) {
        total += glm::length(path[(i + 1) % path.size()] - path[i]);
        along[i + 1] = total;
    }
    for (size_t i = 0; i < path.size(); ++i) {
        Vec2 p = path[i], q = path[(i + 1) % path.size()];
        Vec2 mid = (p + q) * 0.5f;
        Vec3 out(0, mid.y, mid.x - (mid.x > 0 ? straight : -straight) * (std::abs(mid.y) < r * 0.99f ? 1.0f : 0.0f));
        if (std::abs(mid.x) <= straight) out = Vec3(0, mid.y, 0);
        Vec3 a(-0.5f, p.y, p.x), c(0.5f, p.y, p.x), d(0.5f, q.y, q.x), e(-0.5f, q.y, q.x);
        size_t first = b.vertices.size();
        b.Face({a, c, d, e}, out);
        // v along the loop, u across
        for (size_t k = first; k < b.vertices.size(); ++k) {
            const Vec3& v = b.vertices[k];
            bool atQ = glm::length(Vec2(v.z, v.y) - q) < 1e-5f;
            b.uvs[k] = {v.x + 0.5f, (atQ ? along[i + 1] : along[i]) / total};
        }
    }
    for (float x : {-0.5f, 0.5f}) {
        // the sides: one flat plate each, the wheels show over them
        int32_t base = static_cast<int32_t>(b.vertices.size());
        Vec3 n(x > 0 ? 1.0f : -1.0f, 0, 0);
        for (Vec2 p : path) {
            b.vertices.emplace_back(x, p.y, p.x);
            b.normals.push_back(n);
            b.paints.push_back(b.paint);
            b.uvs.emplace_back(0.02f, 0.02f);
        }
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            int32_t i1 = base + static_cast<int32_t>(i), i2 = base + static_cast<int32_t>(i + 1);
            Vec3 f = glm::cross(b.vertices[static_cast<size_t>(i1)] - b.vertices[static_cast<size_t>(base)],
                                b.vertices[static_cast<size_t>(i2)] - b.vertices[static_cast<size_t>(base)]);
            if (glm::dot(f, n) < 0) std::swap(i1, i2);
            b.triangles.insert(b.triangles.end(), {base, i1, i2});
        }
    }
    return b.Finish(0.0f);
}

}  // namespace

void AddModels(eng::RenderLibrary& library) {
    library.AddMesh("bevel_box", [] { return MakeBevelBox(); });
    library.AddMesh("hull_sloped", [] { return MakeSlopedHull(); });
    library.AddMesh("turret_cast", [] { return MakeCastTurret(); });
    library.AddMesh("turret_welded", [] { return MakeWeldedTurret(); });
    library.AddMesh("muzzle_brake", [] { return MakeMuzzleBrake(); });
    library.AddMesh("road_wheel", [] { return MakeRoadWheel(); });
    library.AddMesh("tree_pine", [] { return MakePineTree(); });
    library.AddMesh("tree_broad", [] { return MakeBroadTree(); });
    library.AddMesh("rock", [] { return MakeRock(); });
    library.AddMesh("grass_tuft", [] { return MakeGrassTuft(); });
    library.AddMesh("sandbags", [] { return MakeSandbags(); });
    library.AddMesh("fence", [] { return MakeFence(); });
    library.AddMesh("roof", [] { return MakeRoof(); });
    library.AddMesh("building_block", [] { return MakeBuildingBlock(); });
    library.AddMesh("wreck_hull", [] { return MakeWreckHull(); });
    library.AddMesh("track_band", [] { return MakeTrackBand(); });
}

}  // namespace content
