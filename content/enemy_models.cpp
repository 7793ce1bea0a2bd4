#include "content/enemy_models.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "content/flat_builder.h"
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


std::shared_ptr<eng::Texture> MakeReticle() {
    constexpr int n = 64;
    auto t = std::make_shared<eng::Texture>(n, n);
    t->wrap = eng::TextureWrap::Clamp;
    const float c = (n - 1) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            float r = std::sqrt(dx * dx + dy * dy);
            float ring = std::max(0.0f, 1.0f - std::abs(r - 26.0f) / 1.8f);           // the circle
            bool onAxis = std::abs(dx) < 1.2f || std::abs(dy) < 1.2f;
            float ticks = onAxis && r > 17 && r < 31 ? 1.0f : 0.0f;                    // four ticks across it
            float a = std::min(1.0f, ring + ticks);
            t->SetPixel(x, y, eng::Color{1.0f, 0.22f, 0.15f, a});
        }
    return t;
}

void AddEnemyContent(eng::RenderLibrary& library) {
    library.AddTexture("reticle", [] { return MakeReticle(); });
    library.AddMesh("truck", [] { return MakeTruck(); });
    library.AddMesh("bunker_casemate", [] { return MakeBunkerCasemate(); });
}

}  // namespace content
