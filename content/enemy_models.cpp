#include "content/enemy_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "content/flat_builder.h"
#include "content/soldier_models.h"
#include "platform/render/render_library.h"

namespace content {

namespace {

using eng::Vec2;
using eng::Vec3;

/// Rings along z (their points are x, y) lofted and closed at both ends: a tunnel such as a canvas cover.
void LoftAlongZ(FlatBuilder& b, const std::vector<Ring>& rings) {
    // the loft runs along its own y; (x, y, z) of the loft is (x, z, y) here, x mirrored to keep the turn proper
    std::vector<Ring> mirrored = rings;
    for (Ring& r : mirrored)
        for (Vec2& p : r.points) p.x = -p.x;
    FlatBuilder part;
    part.paint = b.paint;
    Loft(part, mirrored);
    const eng::Mat4 turn(eng::Vec4(-1, 0, 0, 0), eng::Vec4(0, 0, 1, 0), eng::Vec4(0, 1, 0, 0), eng::Vec4(0, 0, 0, 1));
    b.Append(part, turn);
}

void AddBox(FlatBuilder& b, Vec3 centre, Vec3 size, Vec3 paint, float bevel = 0.12f) {
    FlatBuilder box = BevelBox(bevel);
    for (Vec3& p : box.paints) p = paint;
    b.Append(box, glm::scale(glm::translate(eng::Mat4(1), centre), size));
}

/// A box without bevels (12 triangles), for the small pieces where a bevel would not show.
void AddPlainBox(FlatBuilder& b, const eng::Mat4& m, Vec3 paint) {
    Vec3 keep = b.paint;
    b.paint = paint;
    auto at = [&](float x, float y, float z) { return Vec3(m * eng::Vec4(x, y, z, 1)); };
    const Vec3 centre = at(0, 0, 0);
    const float h = 0.5f;
    const Vec3 c[8] = {at(-h, -h, -h), at(h, -h, -h), at(h, h, -h), at(-h, h, -h),
                       at(-h, -h, h),  at(h, -h, h),  at(h, h, h),  at(-h, h, h)};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    for (const auto& f : faces) {
        const Vec3 mid = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        b.Face({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, mid - centre);
    }
    b.paint = keep;
}

void AddPlainBox(FlatBuilder& b, Vec3 centre, Vec3 size, Vec3 paint) {
    AddPlainBox(b, glm::scale(glm::translate(eng::Mat4(1), centre), size), paint);
}

/// A flat plate of paint standing a hair proud of a face (glass, slits, signs): corners in order.
void AddDecal(FlatBuilder& b, std::initializer_list<Vec3> corners, Vec3 outward, Vec3 paint) {
    Vec3 keep = b.paint;
    b.paint = paint;
    std::vector<Vec3> p(corners);
    Vec3 lift = glm::normalize(outward) * 0.004f;
    if (p.size() == 4) b.Face({p[0] + lift, p[1] + lift, p[2] + lift, p[3] + lift}, outward);
    b.paint = keep;
}

/// A wheel with its axis along x: a tyre with rounded shoulders and a dished rim.
void AddWheel(FlatBuilder& b, Vec3 centre, float radius, float width, Vec3 tyre, Vec3 rim) {
    FlatBuilder w;
    const float profile[][3] = {{-0.5f, 0.55f, 0}, {-0.38f, 0.92f, 1}, {0.38f, 0.92f, 1}, {0.5f, 0.55f, 0}};
    std::vector<Ring> rings;
    for (const auto& level : profile) rings.push_back({level[0], Circle(level[1] * 0.5f, 8)});
    Loft(w, rings);
    for (size_t i = 0; i < w.vertices.size(); ++i) {
        float r = glm::length(Vec2(w.vertices[i].x, w.vertices[i].z));
        w.paints[i] = r > 0.3f ? tyre : rim;
    }
    eng::Mat4 m = glm::translate(eng::Mat4(1), centre);
    m = glm::rotate(m, kPi / 2, Vec3(0, 0, 1));
    b.Append(w, glm::scale(m, Vec3(radius * 2, width, radius * 2)));
}

}  // namespace

std::shared_ptr<eng::Mesh> MakeTruck() {
    // laid out in metres (2.5 wide, 3 tall, 6.4 long, the front at +z), then fitted to the unit box
    FlatBuilder b;
    const Vec3 paint(0.42f, 0.43f, 0.27f), canvas(0.62f, 0.58f, 0.40f), dark(0.09f), rubber(0.07f), steel(0.25f);
    const Vec3 glass(0.12f, 0.16f, 0.2f), lamp(0.95f, 0.9f, 0.7f), wood(0.4f, 0.34f, 0.24f), hazard(0.95f, 0.7f, 0.1f);
    // chassis rails and bumpers
    AddBox(b, {-0.55f, 0.75f, 0}, {0.22f, 0.28f, 6.2f}, steel, 0.1f);
    AddBox(b, {0.55f, 0.75f, 0}, {0.22f, 0.28f, 6.2f}, steel, 0.1f);
    AddBox(b, {0, 0.72f, 3.12f}, {2.3f, 0.26f, 0.16f}, dark, 0.1f);
    // the bonnet, narrower than the cab, its top falling away to the grille
    b.paint = paint;
    ExtrudeAcross(b, {{1.9f, 0.95f}, {3.1f, 0.95f}, {3.1f, 1.55f}, {2.95f, 1.72f}, {1.9f, 1.78f}}, -1.0f, 1.0f, 0.06f);
    AddDecal(b, {{-0.55f, 1.0f, 3.1f}, {0.55f, 1.0f, 3.1f}, {0.55f, 1.5f, 3.1f}, {-0.55f, 1.5f, 3.1f}}, {0, 0, 1}, dark);
    AddBox(b, {-0.82f, 1.3f, 3.14f}, {0.26f, 0.26f, 0.1f}, lamp, 0.15f);
    AddBox(b, {0.82f, 1.3f, 3.14f}, {0.26f, 0.26f, 0.1f}, lamp, 0.15f);
    // the cab: a sloped windscreen from the bonnet up to the roof
    b.paint = paint;
    ExtrudeAcross(b, {{0.7f, 0.95f}, {2.0f, 0.95f}, {2.0f, 1.8f}, {1.7f, 2.6f}, {0.7f, 2.6f}}, -1.2f, 1.2f, 0.08f);
    {
        // the windscreen: on the slope from (z 2.0, y 1.8) to (z 1.7, y 2.6)
        const Vec3 slope = glm::normalize(Vec3(0, 0.8f, -0.3f)), out = glm::normalize(Vec3(0, 0.3f, 0.8f));
        const Vec3 base(0, 1.8f, 2.0f);
        auto on = [&](float x, float s) { return base + Vec3(x, 0, 0) + slope * s; };
        AddDecal(b, {on(-1.02f, 0.1f), on(-0.05f, 0.1f), on(-0.05f, 0.72f), on(-1.02f, 0.72f)}, out, glass);
        AddDecal(b, {on(0.05f, 0.1f), on(1.02f, 0.1f), on(1.02f, 0.72f), on(0.05f, 0.72f)}, out, glass);
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.2f;
        AddDecal(b, {{x, 1.85f, 0.95f}, {x, 1.85f, 1.75f}, {x, 2.4f, 1.6f}, {x, 2.4f, 0.95f}}, {side, 0, 0}, glass);
    }
    // the cargo bed: a wooden tray and a canvas cover on hoops
    AddBox(b, {0, 1.22f, -1.28f}, {2.5f, 0.55f, 3.75f}, wood, 0.06f);
    b.paint = canvas;
    std::vector<Ring> cover;
    // the closed ends, and between them hoops with the canvas sagging a little from one to the next
    const float hoops[] = {-3.1f, -3.0f, -2.42f, -1.85f, -1.27f, -0.7f, -0.12f, 0.45f, 0.55f};
    for (size_t k = 0; k < std::size(hoops); ++k) {
        bool end = k == 0 || k + 1 == std::size(hoops);
        bool hoop = k % 2 == 1;
        float sag = hoop ? 0.0f : 0.07f, in = end ? 0.06f : 0.0f;
        std::vector<Vec2> arch = {{-1.22f + in, 1.48f},        {1.22f - in, 1.48f},        {1.22f - in, 2.55f - sag},
                                  {1.0f - in, 2.9f - sag},     {0.4f, 3.0f - sag - in},    {-0.4f, 3.0f - sag - in},
                                  {-1.0f + in, 2.9f - sag},    {-1.22f + in, 2.55f - sag}};
        cover.push_back({hoops[k], arch});
    }
    LoftAlongZ(b, cover);
    AddDecal(b, {{-0.35f, 1.6f, -3.104f}, {0.35f, 1.6f, -3.104f}, {0.35f, 2.3f, -3.104f}, {-0.35f, 2.3f, -3.104f}}, {0, 0, -1},
             hazard);
    // wheels: single at the front, twin at the back
    for (float side : {-1.0f, 1.0f}) {
        AddWheel(b, {side * 1.0f, 0.47f, 2.45f}, 0.55f, 0.38f, rubber, steel);
        AddWheel(b, {side * 0.98f, 0.47f, -1.6f}, 0.55f, 0.5f, rubber, steel);
        AddWheel(b, {side * 0.98f, 0.47f, -2.7f}, 0.55f, 0.5f, rubber, steel);
    }
    // into the unit box: 2.5 × 3 × 6.4 m about (0, 1.5, 0)
    for (Vec3& p : b.vertices) p = (p - Vec3(0, 1.5f, 0)) / Vec3(2.5f, 3.0f, 6.4f);
    for (Vec3& n : b.normals) n = glm::normalize(n * Vec3(2.5f, 3.0f, 6.4f));
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Mesh> MakeBunkerCasemate() {
    FlatBuilder b;
    const Vec3 earth(0.78f, 0.68f, 0.5f), slit(0.06f);
    // an earth apron round the foot
    b.paint = earth;
    Loft(b, {{-0.5f, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, 0.16f)}, {-0.36f, Chamfered(-0.42f, 0.42f, -0.42f, 0.42f, 0.12f)}}, false,
         true);
    // walls leaning in, and a roof slab with a bevelled lip over them
    b.paint = Vec3(1);
    Loft(b, {{-0.37f, Chamfered(-0.4f, 0.4f, -0.4f, 0.4f, 0.1f)}, {0.3f, Chamfered(-0.33f, 0.33f, -0.33f, 0.33f, 0.08f)}}, false,
         false);
    Loft(b, {{0.28f, Chamfered(-0.35f, 0.35f, -0.35f, 0.35f, 0.09f)},
             {0.33f, Chamfered(-0.4f, 0.4f, -0.4f, 0.4f, 0.1f)},
             {0.45f, Chamfered(-0.4f, 0.4f, -0.4f, 0.4f, 0.1f)},
             {0.5f, Chamfered(-0.36f, 0.36f, -0.36f, 0.36f, 0.09f)}});
    // the firing slit in the front wall (+z), under a concrete brow
    auto front = [](float x, float y) { return Vec3(x, y, 0.4f - (y + 0.37f) * (0.07f / 0.67f)); };
    const Vec3 out = glm::normalize(Vec3(0, 0.07f, 0.67f));
    AddDecal(b, {front(-0.24f, 0.0f), front(0.24f, 0.0f), front(0.24f, 0.09f), front(-0.24f, 0.09f)}, out, slit);
    AddBox(b, front(0, 0.12f) + Vec3(0, 0, 0.02f), {0.5f, 0.05f, 0.08f}, Vec3(0.9f), 0.2f);
    return b.Finish(0.35f);
}


std::shared_ptr<eng::Mesh> MakeGunMount() {
    // a squat cast-steel cupola in sand paint with the foe's orange band round its foot, a periscope
    // hood on the roof and a hatch at the back; the gun and its shield are parts of their own
    FlatBuilder b;
    const Vec3 sand(0.6f, 0.52f, 0.36f), band(1.0f, 0.54f, 0.12f), steel(0.3f, 0.3f, 0.27f), glass(0.08f, 0.1f, 0.12f);
    b.paint = steel;
    Loft(b, {{-0.5f, Circle(0.5f, 10)}, {-0.42f, Circle(0.5f, 10)}}, true, false);
    b.paint = band;
    Loft(b, {{-0.42f, Circle(0.5f, 10)}, {-0.24f, Circle(0.5f, 10)}}, false, false);
    b.paint = sand;
    Loft(b, {{-0.24f, Circle(0.5f, 10)}, {0.2f, Circle(0.43f, 10, 1, -0.02f)}, {0.36f, Circle(0.3f, 10, 1, -0.05f)}}, false, true);
    // the periscope hood, its glass to the front
    AddBox(b, {0.12f, 0.42f, 0.06f}, {0.16f, 0.16f, 0.2f}, sand, 0.15f);
    AddDecal(b, {{0.05f, 0.38f, 0.161f}, {0.19f, 0.38f, 0.161f}, {0.19f, 0.46f, 0.161f}, {0.05f, 0.46f, 0.161f}}, {0, 0, 1}, glass);
    // a round hatch at the back
    b.paint = sand * 0.85f;
    Loft(b, {{0.35f, Circle(0.12f, 8, 1, -0.16f)}, {0.4f, Circle(0.1f, 8, 1, -0.16f)}}, false, true);
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Mesh> MakeTruckWreck() {
    // the convoy truck burnt out, in metres like the truck (2.5 × 2.5 × 6.4, the front at +z): the cab
    // charred and sagging, its glass gone, the canvas burnt off the bed's bare hoops, the tyres burnt
    // down to the rims on one side so the chassis lists
    FlatBuilder b;
    const Vec3 char1(0.16f, 0.14f, 0.12f), char2(0.27f, 0.2f, 0.15f), rust(0.3f, 0.17f, 0.1f), ash(0.42f, 0.4f, 0.37f);
    const Vec3 hole(0.03f);
    uint32_t seed = 29;
    // the chassis, leaning to the left
    AddBox(b, {-0.55f, 0.6f, 0}, {0.22f, 0.28f, 6.2f}, rust, 0.1f);
    AddBox(b, {0.55f, 0.68f, 0}, {0.22f, 0.28f, 6.2f}, rust, 0.1f);
    AddPlainBox(b, {0, 0.62f, 3.1f}, {2.2f, 0.24f, 0.16f}, char1);
    // bonnet and cab, the cab's roof caved in
    b.paint = char2;
    ExtrudeAcross(b, {{1.9f, 0.8f}, {3.1f, 0.8f}, {3.1f, 1.35f}, {2.95f, 1.5f}, {1.9f, 1.6f}}, -1.0f, 1.0f, 0.06f);
    b.paint = char1;
    ExtrudeAcross(b, {{0.7f, 0.8f}, {2.0f, 0.8f}, {2.0f, 1.6f}, {1.75f, 2.2f}, {1.2f, 2.3f}, {0.7f, 2.35f}}, -1.2f, 1.2f, 0.08f);
    {
        const Vec3 slope = glm::normalize(Vec3(0, 0.6f, -0.25f)), out = glm::normalize(Vec3(0, 0.25f, 0.6f));
        const Vec3 base(0, 1.6f, 2.0f);
        auto on = [&](float x, float s) { return base + Vec3(x, 0, 0) + slope * s; };
        AddDecal(b, {on(-1.0f, 0.08f), on(1.0f, 0.08f), on(1.0f, 0.55f), on(-1.0f, 0.55f)}, out, hole);
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.2f;
        AddDecal(b, {{x, 1.65f, 0.95f}, {x, 1.65f, 1.75f}, {x, 2.15f, 1.6f}, {x, 2.2f, 0.95f}}, {side, 0, 0}, hole);
    }
    // the bed: a scorched tray, its sides half burnt away, and the bare hoops
    AddBox(b, {0, 1.0f, -1.28f}, {2.4f, 0.16f, 3.75f}, char1, 0.04f);
    AddPlainBox(b, {1.15f, 1.25f, -1.6f}, {0.1f, 0.45f, 3.0f}, char2);
    AddPlainBox(b, {-1.15f, 1.2f, -0.6f}, {0.1f, 0.35f, 1.6f}, char2);
    for (float z : {-2.9f, -1.85f, -0.7f, 0.4f}) {
        const float lean = (Random(seed) - 0.5f) * 0.3f;
        AddPlainBox(b, {-1.12f, 1.75f, z}, {0.07f, 1.3f, 0.07f}, rust);
        AddPlainBox(b, {1.12f, 1.75f, z}, {0.07f, 1.3f, 0.07f}, rust);
        AddPlainBox(b, {lean, 2.42f, z}, {2.3f, 0.07f, 0.07f}, rust);
    }
    // what is left of the load: ash, a fallen drum, a crate
    AddPlainBox(b, {0.1f, 1.15f, -1.5f}, {1.8f, 0.16f, 2.6f}, ash);
    AddPlainBox(b, {-0.4f, 1.45f, -2.3f}, {0.7f, 0.5f, 0.6f}, char2);
    // wheels: the right side on burnt tyres, the left on bare rims
    for (float side : {-1.0f, 1.0f}) {
        const bool rims = side < 0;
        const float r = rims ? 0.36f : 0.5f, y = r * 0.92f;  // standing on y = 0
        const Vec3 tyre = rims ? rust : Vec3(0.07f);
        AddWheel(b, {side * 1.0f, y, 2.45f}, r, 0.34f, tyre, char1);
        AddWheel(b, {side * 0.98f, y, -1.6f}, r, 0.46f, tyre, char1);
        if (!rims) AddWheel(b, {side * 0.98f, y, -2.7f}, r, 0.46f, tyre, char1);
    }
    for (Vec3& p : b.vertices) p = (p - Vec3(0, 1.25f, 0)) / Vec3(2.5f, 2.5f, 6.4f);
    for (Vec3& n : b.normals) n = glm::normalize(n * Vec3(2.5f, 2.5f, 6.4f));
    return b.Finish(0.35f);
}

std::shared_ptr<eng::Mesh> MakeBunkerRubble() {
    // the casemate after its magazine went up: the apron and the stumps of its walls broken off
    // unevenly, the roof slab fallen in askew, blocks of concrete strewn round it and rods of
    // reinforcing steel sticking out (laid out in the casemate's unit box)
    FlatBuilder b;
    const Vec3 earth(0.7f, 0.6f, 0.45f), concrete(1.0f), broken(0.72f), soot(0.55f), steel(0.35f, 0.22f, 0.14f);
    uint32_t seed = 41;
    b.paint = earth;
    Loft(b, {{-0.5f, Chamfered(-0.5f, 0.5f, -0.5f, 0.5f, 0.16f)}, {-0.36f, Chamfered(-0.42f, 0.42f, -0.42f, 0.42f, 0.12f)}}, false,
         true);
    // wall stumps: the walls' leaning plates cut off at a ragged line, outside and in, with the
    // broken top edge facing up
    const std::vector<Vec2> foot = Chamfered(-0.4f, 0.4f, -0.4f, 0.4f, 0.1f);
    const float lean = 0.07f / 0.67f;  // the walls lean in by this much per unit of height
    const float thick = 0.09f;
    const size_t n = foot.size();
    std::vector<float> tops(n);
    for (float& t : tops) t = -0.3f + 0.45f * Random(seed);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec2 a = foot[i], c = foot[j];
        // a few breaks along each side: the top line goes down and up again
        constexpr int kPieces = 3;
        for (int k = 0; k < kPieces; ++k) {
            const float s0 = static_cast<float>(k) / kPieces, s1 = static_cast<float>(k + 1) / kPieces;
            const float h0 = k == 0 ? tops[i] : -0.33f + 0.5f * Random(seed);
            const float h1 = k + 1 == kPieces ? tops[j] : -0.33f + 0.5f * Random(seed);
            auto wall = [&](float s, float y, float inset) {
                Vec2 p = a + (c - a) * s;
                float shrink = 1 - (y + 0.37f) * lean / 0.4f - inset;
                return Vec3(p.x * shrink, y, p.y * shrink);
            };
            const float inset = thick / 0.4f;
            const Vec2 mid2 = (a + c) * 0.5f;
            const Vec3 out = glm::normalize(Vec3(mid2.x, 0.1f, mid2.y));
            b.paint = concrete;
            b.Face({wall(s0, -0.37f, 0), wall(s1, -0.37f, 0), wall(s1, h1, 0), wall(s0, h0, 0)}, out);
            b.paint = soot;
            b.Face({wall(s0, -0.37f, inset), wall(s1, -0.37f, inset), wall(s1, h1, inset), wall(s0, h0, inset)}, -out);
            b.paint = broken;
            b.Face({wall(s0, h0, 0), wall(s1, h1, 0), wall(s1, h1, inset), wall(s0, h0, inset)}, Vec3(0, 1, 0));
        }
    }
    // the roof slab, fallen in at a slant, one edge on the floor and one on a wall stump
    b.paint = concrete;
    {
        FlatBuilder slab = BevelBox(0.08f);
        eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(-0.05f, -0.2f, 0.02f));
        m = glm::rotate(m, 0.35f, glm::normalize(Vec3(1, 0, 0.4f)));
        m = glm::rotate(m, 0.3f, Vec3(0, 1, 0));
        b.Append(slab, glm::scale(m, Vec3(0.62f, 0.11f, 0.5f)));
    }
    // blocks of concrete thrown out over the apron, and a heap of small ones inside
    for (int i = 0; i < 7; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + Random(seed)) / 7;
        const float r = 0.3f + 0.17f * Random(seed);
        const float size = 0.06f + 0.08f * Random(seed);
        const Vec3 paint = Random(seed) < 0.3f ? soot : broken;
        eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(std::cos(a) * r, -0.38f + size * 0.4f, std::sin(a) * r));
        m = glm::rotate(m, Random(seed) * kPi, glm::normalize(Vec3(Random(seed) - 0.5f, 1, Random(seed) - 0.5f)));
        AddPlainBox(b, glm::scale(m, Vec3(size * 1.4f, size, size * 1.1f)), paint);
    }
    // rods of reinforcing steel bent out of the broken walls
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = foot[static_cast<size_t>(i) % n] * 0.88f;
        eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(at.x, tops[static_cast<size_t>(i) % n] + 0.05f, at.y));
        m = glm::rotate(m, (Random(seed) - 0.5f) * 1.2f, Vec3(at.y, 0, -at.x));
        AddPlainBox(b, glm::scale(m, Vec3(0.012f, 0.16f, 0.012f)), steel);
    }
    return b.Finish(0.3f);
}

namespace {

/// A thin plate with a trapezoid outline in a plane: root chord from `rootFront` to `rootBack` at
/// `root`, tip chord likewise at `tip`, `thick` through the plane along `up`; 12 triangles.
void AddPlate(FlatBuilder& b, Vec3 rootFront, Vec3 rootBack, Vec3 tipFront, Vec3 tipBack, Vec3 up, float thick) {
    const Vec3 h = glm::normalize(up) * (thick * 0.5f), centre = (rootFront + rootBack + tipFront + tipBack) * 0.25f;
    const Vec3 c[8] = {rootFront + h, rootBack + h, tipBack + h * 0.5f, tipFront + h * 0.5f,
                       rootFront - h, rootBack - h, tipBack - h * 0.5f, tipFront - h * 0.5f};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 2, 6, 7}};
    for (const auto& f : faces) {
        const Vec3 mid = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        b.Face({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, mid - centre);
    }
}

/// Rings along z for a body of revolution squashed to `wide` × `tall`: (z, radius, shift up).
std::vector<Ring> BodyRings(std::initializer_list<std::array<float, 3>> stations, int sides, float wide, float tall) {
    std::vector<Ring> rings;
    for (const auto& st : stations) {
        std::vector<Vec2> ring;
        for (const Vec2& p : Circle(1, sides)) ring.emplace_back(p.x * st[1] * wide, p.y * st[1] * tall + st[2]);
        rings.push_back({st[0], ring});
    }
    return rings;
}

}  // namespace

std::shared_ptr<eng::Mesh> MakeJet() {
    // a single-engined fighter in metres (9 across the wings, 3.1 tall with the fin, 12 long, the nose
    // at +z): a pointed nose, the intake under the cockpit, swept wings, tailplanes and a raked fin
    FlatBuilder b;
    const Vec3 grey(1.0f), dark(0.35f), nozzle(0.25f);
    b.paint = grey;
    LoftAlongZ(b, BodyRings({{-5.6f, 0.42f, 0.0f}, {-5.0f, 0.55f, 0.0f}, {-2.0f, 0.66f, 0.02f}, {1.5f, 0.68f, 0.0f},
                             {3.4f, 0.55f, 0.05f}, {4.9f, 0.34f, 0.02f}, {6.2f, 0.06f, 0.0f}},
                            10, 1.0f, 1.0f));
    // the intake under the cockpit, and the nozzle
    b.paint = dark;
    LoftAlongZ(b, BodyRings({{0.0f, 0.42f, -0.55f}, {2.6f, 0.4f, -0.5f}}, 6, 1.3f, 0.6f));
    b.paint = nozzle;
    LoftAlongZ(b, BodyRings({{-5.9f, 0.38f, 0.0f}, {-5.55f, 0.44f, 0.0f}}, 10, 1.0f, 1.0f));
    // wings, swept back; tailplanes; the fin
    b.paint = grey;
    for (float side : {-1.0f, 1.0f}) {
        AddPlate(b, {side * 0.5f, -0.1f, 2.2f}, {side * 0.5f, -0.1f, -2.4f}, {side * 4.5f, -0.05f, -1.6f},
                 {side * 4.5f, -0.05f, -2.5f}, {0, 1, 0}, 0.16f);
        AddPlate(b, {side * 0.4f, 0.0f, -3.9f}, {side * 0.4f, 0.0f, -5.5f}, {side * 2.2f, 0.0f, -5.1f},
                 {side * 2.2f, 0.0f, -5.7f}, {0, 1, 0}, 0.1f);
    }
    AddPlate(b, {0, 0.5f, -3.4f}, {0, 0.5f, -5.5f}, {0, 2.4f, -5.0f}, {0, 2.4f, -5.8f}, {1, 0, 0}, 0.14f);
    for (Vec3& p : b.vertices) p = (p - Vec3(0, 0.85f, 0.15f)) / Vec3(9.0f, 3.1f, 12.2f);
    for (Vec3& n : b.normals) n = glm::normalize(n * Vec3(9.0f, 3.1f, 12.2f));
    return b.Finish(0.25f);
}

std::shared_ptr<eng::Mesh> MakeHelicopterBody() {
    // an attack helicopter's body in metres (2.4 across the stub wings' roots, 2.7 tall, 10 long, the
    // nose at +z): a glazed nose, the cabin, the engine hump behind the mast, the boom tapering to a
    // swept fin; stub wings for the rocket pods
    FlatBuilder b;
    const Vec3 body(1.0f), glass(0.3f, 0.4f, 0.5f), exhaust(0.3f);
    b.paint = body;
    LoftAlongZ(b, BodyRings({{-6.3f, 0.18f, 0.55f}, {-2.2f, 0.3f, 0.45f}, {-1.3f, 0.75f, 0.2f}, {0.0f, 1.0f, 0.0f},
                             {1.1f, 0.98f, -0.05f}},
                            10, 1.1f, 1.05f));
    // the nose: glazed over the chin, whose plates (the loft's quads, four vertices each) keep the paint
    const size_t noseFirst = b.vertices.size();
    b.paint = glass;
    LoftAlongZ(b, BodyRings({{1.1f, 0.98f, -0.05f}, {2.0f, 0.8f, -0.15f}, {2.9f, 0.42f, -0.3f}, {3.3f, 0.12f, -0.35f}}, 10,
                            1.1f, 1.05f));
    for (size_t i = noseFirst; i + 4 <= noseFirst + 3 * 10 * 4; i += 4) {
        const float y = (b.vertices[i].y + b.vertices[i + 1].y + b.vertices[i + 2].y + b.vertices[i + 3].y) * 0.25f;
        if (y < -0.35f)
            for (size_t k = i; k < i + 4; ++k) b.paints[k] = body;
    }
    // the engine hump and its exhausts
    b.paint = body;
    LoftAlongZ(b, BodyRings({{-1.6f, 0.3f, 1.0f}, {-0.8f, 0.48f, 1.05f}, {0.8f, 0.48f, 1.05f}, {1.2f, 0.25f, 1.0f}}, 8, 1.2f, 0.6f));
    for (float side : {-1.0f, 1.0f}) AddPlainBox(b, {side * 0.55f, 1.05f, -1.45f}, {0.18f, 0.26f, 0.3f}, exhaust);
    // stub wings and the fin
    for (float side : {-1.0f, 1.0f})
        AddPlate(b, {side * 0.9f, -0.2f, 0.2f}, {side * 0.9f, -0.2f, -0.7f}, {side * 1.9f, -0.35f, 0.1f},
                 {side * 1.9f, -0.35f, -0.5f}, {0, 1, 0}, 0.12f);
    AddPlate(b, {0, 0.6f, -5.2f}, {0, 0.6f, -6.4f}, {0, 1.9f, -6.0f}, {0, 1.9f, -6.6f}, {1, 0, 0}, 0.14f);
    // struts down to the skids (the skids are parts of their own)
    for (float side : {-1.0f, 1.0f})
        for (float z : {0.7f, -1.1f}) AddPlainBox(b, {side * 0.8f, -1.15f, z}, {0.08f, 0.4f, 0.08f}, exhaust);
    for (Vec3& p : b.vertices) p = (p - Vec3(0, 0.275f, -1.65f)) / Vec3(3.8f, 3.25f, 10.0f);
    for (Vec3& n : b.normals) n = glm::normalize(n * Vec3(3.8f, 3.25f, 10.0f));
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Texture> MakeReticle() {
    constexpr int n = 64;
    auto t = std::make_shared<eng::Texture>(n, n);
    t->wrap = eng::TextureWrap::Clamp;
    const float c = (n - 1) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            float r = std::sqrt(dx * dx + dy * dy);
            // Full at radius 26 and gone 1.8 away: at 26.9 the value is 0.5, which softens the
            // edge.
            float ring = std::max(0.0f, 1.0f - std::abs(r - 26.0f) / 1.8f);           // the circle
            // The centre, 31.5, lies between pixels, so the limit of 1.2 takes columns 31 and 32:
            // a line two pixels wide.
            bool onAxis = std::abs(dx) < 1.2f || std::abs(dy) < 1.2f;
            float ticks = onAxis && r > 17 && r < 31 ? 1.0f : 0.0f;                    // four ticks across it
            float a = std::min(1.0f, ring + ticks);
            t->SetPixel(x, y, eng::Color{1.0f, 0.22f, 0.15f, a});
        }
    return t;
}

/// A rocket launcher on a soldier's shoulder, along y from the flared blast cone at the back (−0.5)
/// to the warhead's tip (+0.5), true proportions (give it a uniform scale, its length): a plain tube
/// with a wooden heat guard, a pistol grip and a sight under and over it (at +z and −z), and the
/// rocket's bulbous warhead sticking out of the front. Painted in its vertex colours: a white material.
std::shared_ptr<eng::Mesh> MakeRpgLauncher() {
    constexpr int kSides = 6;
    const Vec3 tube(0.25f, 0.29f, 0.17f), wood(0.46f, 0.31f, 0.18f), warhead(0.44f, 0.43f, 0.36f), black(0.12f);
    FlatBuilder part;  // in metres, the back of the tube at y = 0
    auto loft = [&](std::initializer_list<std::array<float, 2>> levels, Vec3 paint, bool capBottom, bool capTop) {
        std::vector<Ring> rings;
        for (const auto& l : levels) rings.push_back({l[0], Circle(l[1], kSides)});
        part.paint = paint;
        Loft(part, rings, capBottom, capTop);
    };
    loft({{0.0f, 0.062f}, {0.15f, 0.04f}, {0.55f, 0.04f}}, tube, true, false);
    loft({{0.53f, 0.05f}, {0.55f, 0.054f}, {0.88f, 0.054f}, {0.9f, 0.05f}}, wood, false, false);
    loft({{0.88f, 0.04f}, {1.3f, 0.04f}}, tube, false, false);
    loft({{1.28f, 0.036f}, {1.36f, 0.085f}, {1.54f, 0.08f}, {1.67f, 0.012f}}, warhead, false, true);
    // the back shows the dark of the blast cone
    for (size_t i = 0; i < part.vertices.size(); ++i)
        if (part.normals[i].y < -0.99f) part.paints[i] = black;
    // a box without the face it turns to the tube (`hidden`)
    auto block = [&](Vec3 centre, Vec3 half, Vec3 hidden) {
        part.paint = black;
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                if (hidden[axis] * sign > 0) continue;
                Vec3 n(0), u(0), v(0);
                n[axis] = sign;
                u[(axis + 1) % 3] = half[(axis + 1) % 3];
                v[(axis + 2) % 3] = half[(axis + 2) % 3];
                const Vec3 c = centre + n * half[axis];
                part.Face({c - u - v, c + u - v, c + u + v, c - u + v}, n);
            }
    };
    block({0, 0.62f, 0.085f}, {0.018f, 0.028f, 0.05f}, {0, 0, -1});   // the pistol grip
    block({0, 0.82f, -0.075f}, {0.012f, 0.03f, 0.022f}, {0, 0, 1});   // the sight
    FlatBuilder b;
    constexpr float kLength = 1.67f;
    b.Append(part, glm::translate(glm::scale(eng::Mat4(1), Vec3(1 / kLength)), Vec3(0, -kLength / 2, 0)));
    return b.Finish(0.0f);
}

void AddEnemyContent(eng::RenderLibrary& library) {
    library.AddTexture("reticle", [] { return MakeReticle(); });
    library.AddMesh("truck", [] { return MakeTruck(); });
    library.AddMesh("bunker_casemate", [] { return MakeBunkerCasemate(); });
    library.AddMesh("gun_mount", [] { return MakeGunMount(); });
    library.AddMesh("wreck_truck", [] { return MakeTruckWreck(); });
    library.AddMesh("rubble_bunker", [] { return MakeBunkerRubble(); });
    library.AddMesh("jet", [] { return MakeJet(); });
    library.AddMesh("helicopter_body", [] { return MakeHelicopterBody(); });
    library.AddMesh("rpg_launcher", [] { return MakeRpgLauncher(); });
    AddSoldierModels(library);
}

}  // namespace content
