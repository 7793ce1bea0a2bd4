#include "content/models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/flat_builder.h"
#include "content/pennant_wave.h"
#include "platform/render/render_library.h"

namespace content {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

const Vec3 kBark(1.5f, 0.66f, 0.9f);  // turns a foliage green into bark brown

}  // namespace

std::shared_ptr<eng::Mesh> MakeBevelBox() { return BevelBox().Finish(0.25f); }

std::shared_ptr<eng::Mesh> MakeSlopedHull() {
    FlatBuilder b;
    // side view: nose low in front, a long upper glacis, a sloped rear plate
    Loft(b, {{-0.5f, Chamfered(-0.40f, 0.40f, -0.40f, 0.36f, 0.04f)},
             {-0.05f, Chamfered(-0.42f, 0.42f, -0.48f, 0.50f, 0.04f)},
             {0.12f, Chamfered(-0.5f, 0.5f, -0.5f, 0.46f, 0.05f)},
             {0.5f, Chamfered(-0.46f, 0.46f, -0.45f, 0.10f, 0.05f)}});
    // a light shade low down: the lower plates face the ground, which lights them little already
    return b.Finish(0.22f);
}

namespace {

std::shared_ptr<eng::Mesh> MakeCastTurret() {
    // The centres slide from z = 0 to −0.08 going up, so the front slopes back further than the
    // rear leans in.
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
    // The same six corners in the same order as low, drawn inwards, so Loft joins matching ones.
    // Using low twice below makes upright walls from y = −0.5 to 0.2.
    std::vector<Vec2> high = {{0.22f, 0.36f}, {0.42f, 0.12f}, {0.42f, -0.46f}, {-0.42f, -0.46f}, {-0.42f, 0.12f}, {-0.22f, 0.36f}};
    Loft(b, {{-0.5f, low}, {0.2f, low}, {0.5f, high}});
    return b.Finish(0.35f);
}

std::shared_ptr<eng::Mesh> MakeMuzzleBrake() {
    FlatBuilder b;
    // The steps between radius 0.5 and 0.34 form the walls of a groove round the middle. They take
    // 0.04 of height because Loft can't orient a perfectly flat plate.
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
    // rotation serves either side of the tank; ten sides and no more rings than the shape needs
    // (a tank carries ten or twelve of them)
    const float profile[][2] = {{-0.5f, 0.16f}, {-0.36f, 0.4f}, {-0.26f, 0.5f}, {0.26f, 0.5f}, {0.36f, 0.4f}, {0.5f, 0.16f}};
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

/// A small pennant flying from its hoist (z = +0.5) to its tip (z = −0.5), with a wave across x
/// that runs from the hoist to the tip as `phase` goes from 0 to 1 (one frame of the flapping);
/// seen from both sides.
std::shared_ptr<eng::Mesh> MakePennant(float phase) {
    FlatBuilder b;
    constexpr int kSegments = 4;
    auto at = [phase](int k, float side) {
        float t = static_cast<float>(k) / kSegments;
        float half = 0.5f * (1 - t) + 0.02f * t;  // the tip keeps a sliver, so no face folds to a line
        // the hoist stays on the staff; the swing grows towards the free end
        float sway = 0.42f * std::sqrt(t) * std::sin((t * 1.3f - phase) * 2 * kPi);
        return Vec3(sway, -0.12f * t + side * half, 0.5f - t);
    };
    for (int k = 0; k < kSegments; ++k) {
        Vec3 a = at(k, -1), c = at(k, 1), d = at(k + 1, 1), e = at(k + 1, -1);
        Vec3 across = glm::cross(c - a, e - a);
        b.Face({a, c, d, e}, across, true);
    }
    return b.Finish(0.0f);
}

std::shared_ptr<eng::Mesh> MakePineTree() {
    FlatBuilder b;
    b.paint = kBark;
    // No caps are needed: the foot stands on the ground and the top, at y = −0.1, ends inside the
    // lowest tier, which spans −0.3 to 0.05.
    Loft(b, {{-0.5f, Circle(0.06f, 6)}, {-0.1f, Circle(0.045f, 6)}}, false, false);
    b.paint = Vec3(1);
    // Bottom height, radius and top height. The second and third tiers start below the tip of the
    // one beneath (−0.05 under 0.05, 0.18 under 0.25), so no gap shows between them.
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
        // Points move to between 0.85 and 1.15 of their radius, so the 0.5 ring can reach 0.575.
        // Finish then shrinks the whole tree, trunk included, to fit the box.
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
        // Scaling by 0.75 to 1.2 moves a point along its own direction, so the order round the
        // ring, which Loft relies on, is kept.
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
        // The root sits at half the tip's distance from the middle, so blades lean outwards.
        Vec3 root(std::cos(a) * r * 0.5f, -0.5f, std::sin(a) * r * 0.5f);
        Vec3 side(-std::sin(a) * 0.07f, 0, std::cos(a) * 0.07f);
        Vec3 tip(std::cos(a) * r, 0.5f - 0.3f * Random(seed), std::sin(a) * r);
        b.Face({root - side, root + side, tip}, Vec3(std::cos(a), 0.3f, std::sin(a)), true);
    }
    // lit like the ground they grow from: normals lean up, whichever side a blade shows
    for (Vec3& n : b.normals) n = glm::normalize(n + Vec3(0, 2.5f, 0));
    // After the lean the normals' y is positive, since 2.5 outweighs any unit normal, so the
    // underside darkening in Finish doesn't touch the blades.
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Mesh> MakeSandbags() {
    FlatBuilder b;
    FlatBuilder bag = BevelBox(0.2f);
    uint32_t seed = 5;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < (row == 0 ? 5 : 4); ++i) {
            // Five bags from −0.4 to 0.4 below, four from −0.3 to 0.3 above, shifted by half a bag
            // to cover the joints.
            float x = -0.4f + 0.2f * static_cast<float>(i) + (row == 0 ? 0.0f : 0.1f);
            eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(x, -0.25f + 0.5f * static_cast<float>(row), 0));
            m = glm::rotate(m, (Random(seed) - 0.5f) * 0.2f, Vec3(0, 1, 0));
            // Applied to the bag first, before the turn and the move. A width of 0.21 at a spacing
            // of 0.2 makes neighbours overlap slightly.
            m = glm::scale(m, Vec3(0.21f, 0.5f, 0.9f));
            b.Append(bag, m);
        }
    return b.Finish(0.3f);
}

std::shared_ptr<eng::Mesh> MakeFence() {
    FlatBuilder b;
    FlatBuilder piece = BevelBox(0.15f);
    // Posts 0.06 wide centred at ±0.47 end exactly at ±0.5, flush with the rails' ends. They are
    // 0.1 deep against the rails' 0.05, so the rails stay within them.
    for (float x : {-0.47f, 0.47f})
        b.Append(piece, glm::scale(glm::translate(eng::Mat4(1), Vec3(x, 0, 0)), Vec3(0.06f, 1.0f, 0.1f)));
    for (float y : {-0.25f, 0.05f, 0.35f})
        b.Append(piece, glm::scale(glm::translate(eng::Mat4(1), Vec3(0, y, 0)), Vec3(1.0f, 0.08f, 0.05f)));
    return b.Finish(0.2f);
}

std::shared_ptr<eng::Mesh> MakeRoof() {
    FlatBuilder b;
    // Two slopes and two gables, with the underside left open. Corners must go round each outline,
    // but either way will do, as Face turns them.
    Vec3 l0(-0.5f, -0.5f, -0.5f), r0(0.5f, -0.5f, -0.5f), t0(0, 0.5f, -0.5f);
    Vec3 l1(-0.5f, -0.5f, 0.5f), r1(0.5f, -0.5f, 0.5f), t1(0, 0.5f, 0.5f);
    b.Face({l0, t0, t1, l1}, Vec3(-1, 0.5f, 0));
    b.Face({r0, r1, t1, t0}, Vec3(1, 0.5f, 0));
    b.Face({l0, r0, t0}, Vec3(0, 0, -1));
    b.Face({l1, t1, r1}, Vec3(0, 0, 1));
    return b.Finish(0.2f);
}

/// Paints burnt steel over the vertices from `first` on: rust where the paint burnt off, soot in
/// patches and streaks, a little pale ash; the patches come from two crossed waves, so neighbouring
/// plates share them and the colours run across edges.
/// A flat convex polygon facing `n`, whichever way its corners run.
void EmitFacing(FlatBuilder& b, std::vector<Vec3> p, Vec3 n) {
    if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) < 0) std::reverse(p.begin(), p.end());
    b.Emit(p, n);
}

void PaintBurnt(FlatBuilder& b, size_t first, float phase) {
    const Vec3 rust(0.5f, 0.34f, 0.25f), soot(0.15f, 0.14f, 0.13f), ash(0.6f, 0.58f, 0.55f);
    for (size_t i = first; i < b.vertices.size(); ++i) {
        const Vec3 p = b.vertices[i] * 6.0f;
        const float a = std::sin(p.x * 1.7f + p.z * 0.9f + phase) * std::sin(p.z * 1.3f - p.y * 2.1f + 2 * phase);
        const float streak = std::sin(p.x * 3.1f + phase * 3);  // soot runs down from the deck
        Vec3 c = a > 0.12f ? soot : (a < -0.55f ? ash : rust);
        if (streak > 0.6f && b.normals[i].y < 0.5f) c = soot;
        b.paints[i] = c;
    }
}

FlatBuilder WreckHullParts() {
    FlatBuilder b;
    uint32_t seed = 17;
    std::vector<Ring> rings = {{-0.5f, Chamfered(-0.40f, 0.40f, -0.40f, 0.36f, 0.04f)},
                               {-0.05f, Chamfered(-0.42f, 0.42f, -0.48f, 0.50f, 0.04f)},
                               {0.12f, Chamfered(-0.5f, 0.5f, -0.5f, 0.46f, 0.05f)},
                               {0.45f, Chamfered(-0.44f, 0.44f, -0.42f, 0.10f, 0.05f)}};
    for (size_t k = 1; k < rings.size(); ++k)
        for (Vec2& p : rings[k].points) p += Vec2(Random(seed) - 0.5f, Random(seed) - 0.5f) * 0.06f;
    Loft(b, rings);
    PaintBurnt(b, 0, 0.7f);
    // the engine deck burnt open at the back, and the turret ring a black hole
    b.paint = Vec3(0.05f);
    const float top = 0.455f;
    b.Face({{-0.26f, top, -0.39f}, {0.26f, top, -0.39f}, {0.22f, top, -0.23f}, {-0.22f, top, -0.23f}}, Vec3(0, 1, 0));
    std::vector<Vec3> ring;  // round on a hull 2.6 wide and 4.2 long
    for (const Vec2& p : Circle(0.2f, 8, 2.6f / 4.2f, -0.07f)) ring.emplace_back(p.x, top, p.y);
    EmitFacing(b, ring, Vec3(0, 1, 0));
    return b;
}

std::shared_ptr<eng::Mesh> MakeWreckHull() { return WreckHullParts().Finish(0.5f); }

/// The welded turret after its ammunition burnt: charred and rusted, the commander's hatch blown
/// open and standing up from a black hole; the body fills the lower three quarters of the box,
/// the open lid the rest (set the part's scale and height for that).
FlatBuilder WreckTurretParts() {
    FlatBuilder b;
    std::vector<Vec2> low = {{0.30f, 0.5f}, {0.5f, 0.22f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.22f}, {-0.30f, 0.5f}};
    std::vector<Vec2> high = {{0.22f, 0.36f}, {0.42f, 0.12f}, {0.42f, -0.46f}, {-0.42f, -0.46f}, {-0.42f, 0.12f}, {-0.22f, 0.36f}};
    const float roof = 0.25f;
    Loft(b, {{-0.5f, low}, {-0.05f, low}, {roof, high}});
    PaintBurnt(b, 0, 2.3f);
    // the hatch hole, and its lid hinged at the back of it, thrown up past upright
    const Vec2 hatch(-0.16f, -0.12f);
    const float r = 0.13f;
    b.paint = Vec3(0.04f);
    std::vector<Vec3> hole;
    for (const Vec2& p : Circle(r, 8)) hole.emplace_back(hatch.x + p.x, roof + 0.004f, hatch.y + p.y);
    EmitFacing(b, hole, Vec3(0, 1, 0));
    FlatBuilder lid;
    lid.paint = Vec3(0.3f, 0.2f, 0.14f);
    Loft(lid, {{-0.5f, Circle(0.5f, 8)}, {0.5f, Circle(0.5f, 8)}});
    eng::Mat4 m = glm::translate(eng::Mat4(1), Vec3(hatch.x, roof, hatch.y - r));
    m = glm::rotate(m, -1.9f, Vec3(1, 0, 0));  // hinge across x, the lid swung up and back
    m = glm::translate(m, Vec3(0, 0.015f, r));
    b.Append(lid, glm::scale(m, Vec3(2 * r, 0.03f, 2 * r)));
    return b;
}

std::shared_ptr<eng::Mesh> MakeWreckTurret() { return WreckTurretParts().Finish(0.35f); }

/// The gun of a burnt-out tank, along y from the breech (−0.5) to the muzzle (+0.5): straight out
/// of the mantlet for a third of its length, then bent down (towards +z, which the turret's
/// rotation turns to the ground) as the heat softened it, a collar over the bend, and the muzzle
/// brake at the end. Drawn at its true proportions in the unit box: give it a uniform scale.
FlatBuilder WreckBarrelParts() {
    constexpr int kSides = 6;
    constexpr float kBend = -0.2f, kDroop = 0.38f;  // where it bends, and by how much (radians)
    auto rings = [](std::initializer_list<std::array<float, 2>> levels) {
        std::vector<Ring> out;
        for (const auto& l : levels) out.push_back({l[0], Circle(l[1], kSides)});
        return out;
    };
    // the ends hidden in the mantlet and the collar have no caps
    FlatBuilder b;
    Loft(b, rings({{-0.5f, 0.04f}, {kBend, 0.034f}}), false, false);
    // the far part, built from the bend upwards and then swung down about it
    FlatBuilder far;
    Loft(far, rings({{0.0f, 0.034f}, {0.6f, 0.029f}, {0.61f, 0.05f}, {0.68f, 0.05f}}), false, true);
    b.Append(far, glm::rotate(glm::translate(eng::Mat4(1), Vec3(0, kBend, 0)), kDroop, Vec3(1, 0, 0)));
    Loft(b, rings({{kBend - 0.025f, 0.043f}, {kBend + 0.025f, 0.043f}}));
    return b;
}

std::shared_ptr<eng::Mesh> MakeWreckBarrel() { return WreckBarrelParts().Finish(0.0f); }

/// A tank hulk left on the battlefield long ago, in one piece for scattering: the burnt hull, its
/// turret knocked askew and a little round, the gun bent down over the front; in a box of
/// 2.8 x 1.9 x 6.4 m (the hull 2.6 x 0.9 x 4.2 at the back of it). The parts sit as on a fresh wreck.
std::shared_ptr<eng::Mesh> MakeWreckHulk() {
    const Vec3 box(2.8f, 1.9f, 6.4f);
    const eng::Mat4 toBox = glm::translate(glm::scale(eng::Mat4(1), 1.0f / box), Vec3(0, -box.y / 2, 0));
    FlatBuilder b;
    const Vec3 hull(0, 0.45f, -1.0f);
    b.Append(WreckHullParts(), glm::scale(glm::translate(toBox, hull), Vec3(2.6f, 0.9f, 4.2f)));
    eng::Mat4 turret = glm::translate(toBox, hull + Vec3(0, 0.73f, -0.3f));
    turret = glm::rotate(turret, glm::radians(14.0f), Vec3(0, 1, 0));
    eng::Mat4 body = glm::translate(turret, Vec3(0.06f, 0.08f, 0));
    body = glm::rotate(glm::rotate(body, glm::radians(9.0f), Vec3(0, 0, 1)), glm::radians(-3.0f), Vec3(1, 0, 0));
    b.Append(WreckTurretParts(), glm::scale(body, Vec3(1.7f, 0.733f, 2.1f)));
    const eng::Mat4 gun = glm::rotate(glm::translate(turret, Vec3(0, 0.02f, 2.2f)), glm::radians(93.0f), Vec3(1, 0, 0));
    const size_t barrel = b.vertices.size();
    b.Append(WreckBarrelParts(), glm::scale(gun, Vec3(2.6f)));
    std::fill(b.paints.begin() + static_cast<std::ptrdiff_t>(barrel), b.paints.end(), Vec3(0.29f, 0.2f, 0.15f));  // scorched rust
    return b.Finish(0.3f);
}

/// A burnt-out tank's road wheels, both sides, for a hull 2.6 m wide and 4.2 long in a box of
/// 2.84 x 0.6 x 3.64 m: bare steel rims without their tyres, one wheel torn off on the left and
/// one knocked askew on the right. Only their outer faces and upper treads: the tracks and the
/// ground hide the rest.
std::shared_ptr<eng::Mesh> MakeWreckRunningGear() {
    FlatBuilder b;
    const Vec3 box(2.84f, 0.6f, 3.64f);
    const Vec3 rust(0.48f, 0.32f, 0.23f), soot(0.16f, 0.15f, 0.14f);
    constexpr int kSides = 8;
    const float r = 0.3f, hub = 0.1f, w = 0.13f;
    const std::vector<Vec2> rim = Circle(r, kSides), boss = Circle(hub, kSides);
    const float stations[] = {1.5f, 0.75f, 0.0f, -0.75f, -1.5f};
    uint32_t seed = 29;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 5; ++i) {
            if (side < 0 && i == 1) continue;  // torn off
            const bool askew = side > 0 && i == 3;
            eng::Mat4 m = glm::scale(eng::Mat4(1), 1.0f / box);
            m = glm::translate(m, Vec3(side * (askew ? 1.25f : 1.29f), askew ? -0.03f : 0.0f, stations[i]));
            if (askew) m = glm::rotate(m, 0.12f, Vec3(0, 0, 1));  // the top leant in, within the box
            auto at = [&](Vec2 p, float x) { return Vec3(m * eng::Vec4(x, p.x, p.y, 1)); };
            auto disc = [&](const std::vector<Vec2>& outline, float x) {
                std::vector<Vec3> face;
                for (Vec2 p : outline) face.push_back(at(p, x));
                EmitFacing(b, face, Vec3(side, 0, 0));
            };
            b.paint = glm::mix(rust, soot, 0.2f + 0.4f * Random(seed));
            disc(rim, side * w);
            for (int k = 0; k < kSides; ++k) {
                const Vec2 p = rim[static_cast<size_t>(k)], q = rim[static_cast<size_t>((k + 1) % kSides)];
                const Vec2 mid = (p + q) * 0.5f;
                if (mid.x < -0.5f * r) continue;  // the treads turned to the ground: never seen
                b.Face({at(p, -side * w), at(q, -side * w), at(q, side * w), at(p, side * w)}, at(mid, 0) - at(Vec2(0), 0));
            }
            b.paint = soot;
            disc(boss, side * (w + 0.012f));
        }
    return b.Finish(0.2f);
}

/// A blast's burn on the ground: a ragged splat, black in the middle and lighter out to its jagged
/// edge, raised to a very low cone so that it stays above the ground on a gentle slope; the rim at
/// y = −0.5, the middle at +0.5 (give it a flat scale: a few centimetres).
std::shared_ptr<eng::Mesh> MakeScorchSplat() {
    FlatBuilder b;
    constexpr int kPoints = 11;
    uint32_t seed = 61;
    std::vector<Vec3> rim, inner;
    for (int i = 0; i < kPoints; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.3f * Random(seed)) / kPoints;
        const float r = 0.32f + 0.18f * Random(seed), ri = 0.14f + 0.08f * Random(seed);
        rim.emplace_back(std::cos(a) * r, -0.5f, std::sin(a) * r);
        inner.emplace_back(std::cos(a) * ri, 0.1f, std::sin(a) * ri);
    }
    const Vec3 middle(0, 0.5f, 0);
    const Vec3 soot(0.22f), burn(0.45f), ash(1.0f);
    for (int i = 0; i < kPoints; ++i) {
        const size_t j = static_cast<size_t>((i + 1) % kPoints), k = static_cast<size_t>(i);
        size_t first = b.vertices.size();
        b.Face({middle, inner[j], inner[k]}, Vec3(0, 1, 0));
        for (size_t v = first; v < b.vertices.size(); ++v) b.paints[v] = b.vertices[v].y > 0.4f ? soot : burn;
        first = b.vertices.size();
        b.Face({inner[k], inner[j], rim[j], rim[k]}, Vec3(0, 1, 0));
        for (size_t v = first; v < b.vertices.size(); ++v) b.paints[v] = b.vertices[v].y > 0 ? burn : ash;
    }
    return b.Finish(0.0f);
}

/// A wall of precast concrete along x: a footing, faces sloping in to a narrow coping, and the
/// joints between five panels cut into both faces (painted dark, a hair proud).
std::shared_ptr<eng::Mesh> MakeConcreteWall() {
    FlatBuilder b;
    // side profile (z, y), convex, counter-clockwise
    ExtrudeAcross(b, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.36f}, {0.3f, -0.2f}, {0.22f, 0.44f}, {0.16f, 0.5f},
                      {-0.16f, 0.5f}, {-0.22f, 0.44f}, {-0.3f, -0.2f}, {-0.5f, -0.36f}},
                  -0.5f, 0.5f, 0.01f);
    b.paint = Vec3(0.62f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        for (float side : {-1.0f, 1.0f}) {
            // on the sloping face from (z 0.3, y −0.2) to (z 0.22, y 0.44), just proud of it
            auto at = [&](float dx, float y) {
                float z = 0.3f - (y + 0.2f) * (0.08f / 0.64f) + 0.004f;
                return Vec3(x + dx, y, side * z);
            };
            b.Face({at(-0.006f, -0.19f), at(0.006f, -0.19f), at(0.006f, 0.43f), at(-0.006f, 0.43f)}, Vec3(0, 0.12f, side));
        }
    return b.Finish(0.3f);
}

/// A wooden crate: a box of planks with a frame of darker battens round every face and a brace
/// across it, all standing a hair proud of the box.
std::shared_ptr<eng::Mesh> MakeWoodenCrate() {
    FlatBuilder b = BevelBox(0.03f);
    const Vec3 batten(0.72f), gap(0.45f);
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vec3& n : axes)
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 out = n * sign;
            const Vec3 u = std::abs(out.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), out);
            const Vec3 v = glm::cross(out, u);
            auto at = [&](float a, float c) { return out * 0.503f + u * a + v * c; };
            auto strip = [&](float a0, float c0, float a1, float c1, Vec3 paint) {
                b.paint = paint;
                b.Face({at(a0, c0), at(a1, c0), at(a1, c1), at(a0, c1)}, out);
            };
            const float e = 0.47f, w = 0.09f;
            // the gaps between three planks, under the frame
            strip(-e, -0.17f, e, -0.16f, gap);
            strip(-e, 0.16f, e, 0.17f, gap);
            strip(-e, -e, e, -e + w, batten);
            strip(-e, e - w, e, e, batten);
            strip(-e, -e + w, -e + w, e - w, batten);
            strip(e - w, -e + w, e, e - w, batten);
            // the brace, corner to corner inside the frame
            b.paint = batten;
            const float i = e - w, d = w * 0.7f;
            b.Face({at(-i, -i), at(-i + d, -i), at(i, i), at(i - d, i)}, out);
        }
    return b.Finish(0.25f);
}

/// A hangar: an arched roof over low side walls, running along z, with wide doors in both ends
/// and ribs over the arch.
std::shared_ptr<eng::Mesh> MakeHangar() {
    FlatBuilder b;
    // the end outline (x, y), counter-clockwise seen from +z: the floor, a side wall, the arch, the other wall
    std::vector<Vec2> outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}};
    constexpr int kArc = 8;
    for (int i = 0; i <= kArc; ++i) {
        const float a = kPi * static_cast<float>(i) / kArc;
        outline.emplace_back(0.5f * std::cos(a), -0.2f + 0.7f * std::sin(a));
    }
    auto around = [&](float lift, float z0, float z1, Vec3 paint) {
        b.paint = paint;
        for (size_t i = 1; i < outline.size(); ++i) {  // from 1: no face on the floor
            const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
            const Vec2 mid = (p + q) * 0.5f;
            const Vec2 out2 = glm::normalize(Vec2(mid.x, mid.y + 0.2f)) * lift;
            const Vec3 out(mid.x, mid.y + 0.2f, 0);
            b.Face({Vec3(p + out2, z0), Vec3(q + out2, z0), Vec3(q + out2, z1), Vec3(p + out2, z1)}, out);
        }
    };
    around(0, -0.5f, 0.5f, Vec3(1));
    for (float z : {-0.25f, 0.0f, 0.25f}) around(0.004f, z - 0.012f, z + 0.012f, Vec3(0.75f));
    b.paint = Vec3(1);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec3> end;
        for (const Vec2& p : outline) end.emplace_back(p, side * 0.5f);
        if (side < 0) std::reverse(end.begin(), end.end());
        b.Emit(end, Vec3(0, 0, side));
        // the doors, two leaves
        b.paint = Vec3(0.42f, 0.43f, 0.4f);
        const float z = side * 0.503f;
        for (float x0 : {-0.32f, 0.005f})
            b.Face({{x0, -0.5f, z}, {x0 + 0.315f, -0.5f, z}, {x0 + 0.315f, 0.12f, z}, {x0, 0.12f, z}}, Vec3(0, 0, side));
        b.paint = Vec3(1);
    }
    return b.Finish(0.3f);
}

/// Walls of a two-storey block: a plain box a hair inside the unit box, and on it, standing proud in
/// thin layers so one draw shows them on every side: windows with a pale stone surround, glazing
/// bars and a sill, their glass dark, catching the sky, lit from inside or boarded up (the same
/// windows on every run); a wooden door in a surround on the front (+z).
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
    const Vec3 stone(1.25f, 1.22f, 1.15f), wood(0.42f, 0.3f, 0.2f);
    const Vec3 glass[] = {{0.14f, 0.16f, 0.2f}, {0.4f, 0.5f, 0.62f}, {1.9f, 1.5f, 0.8f}, {0.08f, 0.07f, 0.06f}};
    const Vec3 up(0, 1, 0);
    // a rectangle on the wall facing `out`, `lift` out from the wall; across is along the wall
    auto plate = [&](Vec3 out, Vec3 along, float across0, float across1, float y0, float y1, float lift) {
        const Vec3 o = out * (wall + lift);
        b.Face({o + along * across0 + up * y0, o + along * across1 + up * y0, o + along * across1 + up * y1,
                o + along * across0 + up * y1},
               out);
    };
    uint32_t seed = 41;
    auto window = [&](Vec3 out, Vec3 along, float at, float row, float halfWidth) {
        const float halfHeight = 0.075f, rim = 0.016f, bar = 0.006f;
        const float r = Random(seed);
        const int kind = r < 0.45f ? 0 : r < 0.7f ? 1 : r < 0.86f ? 2 : 3;  // dark, sky, lit, boarded
        b.paint = stone;
        plate(out, along, at - halfWidth - rim, at + halfWidth + rim, row - halfHeight - rim, row + halfHeight + rim, 0.004f);
        b.paint = glass[kind];
        plate(out, along, at - halfWidth, at + halfWidth, row - halfHeight, row + halfHeight, 0.007f);
        if (kind == 3) {  // two planks nailed across
            b.paint = wood;
            plate(out, along, at - halfWidth - 0.01f, at + halfWidth + 0.01f, row + 0.015f, row + 0.05f, 0.01f);
            plate(out, along, at - halfWidth - 0.01f, at + halfWidth + 0.01f, row - 0.055f, row - 0.02f, 0.01f);
        } else {  // the glazing bars: one up the middle, one across the upper third
            b.paint = stone;
            plate(out, along, at - bar, at + bar, row - halfHeight, row + halfHeight, 0.01f);
            plate(out, along, at - halfWidth, at + halfWidth, row + 0.025f - bar, row + 0.025f + bar, 0.01f);
        }
        // the sill: its top and its front edge, jutting out below the surround
        b.paint = stone;
        const float y = row - halfHeight - rim, jut = 0.02f, x0 = at - halfWidth - rim - 0.01f, x1 = at + halfWidth + rim + 0.01f;
        const Vec3 in = out * wall, tip = out * (wall + jut);
        b.Face({in + along * x0 + up * y, in + along * x1 + up * y, tip + along * x1 + up * y, tip + along * x0 + up * y}, up);
        b.Face({tip + along * x0 + up * (y - 0.012f), tip + along * x1 + up * (y - 0.012f), tip + along * x1 + up * y,
                tip + along * x0 + up * y},
               out);
    };
    // three across the long walls (along x), two across the short ones; two storeys
    const float rows[2] = {-0.12f, 0.24f};
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 front(0, 0, side), end(side, 0, 0);
        for (float row : rows)
            for (float x : {-0.3f, 0.0f, 0.3f}) {
                if (side > 0 && row < 0 && x > 0.2f) continue;  // the door's place
                window(front, Vec3(1, 0, 0), x, row, 0.07f);
            }
        for (float row : rows)
            for (float z : {-0.2f, 0.2f}) window(end, Vec3(0, 0, 1), z, row, 0.08f);
    }
    const Vec3 front(0, 0, 1), along(1, 0, 0);
    b.paint = stone;
    plate(front, along, 0.2f, 0.4f, -0.5f, -0.2f, 0.004f);
    b.paint = Vec3(0.34f, 0.25f, 0.18f);  // the wooden door
    plate(front, along, 0.22f, 0.38f, -0.5f, -0.22f, 0.008f);
    return b.Finish(0.3f);
}

/// A crawler track: a band round a stadium-shaped path in the y-z plane. Its outer face runs v from 0
/// to 1 once round the path (scroll the texture along v to move the links); the side faces are plain.
std::shared_ptr<eng::Mesh> MakeTrackBand() {
    FlatBuilder b;
    const int arc = 6;
    const float r = 0.5f, straight = 0.5f - r * 0.5f;  // end radius in the unit box, after the squeeze below
    // Each arc gives 7 points. The straight runs have none of their own: they are the segments
    // from the end of one arc to the start of the other.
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
    // One entry more than there are points: the last holds the full length, so the closing segment
    // ends at v = 1 instead of falling back to 0.
    std::vector<float> along(path.size() + 1, 0);
    for (size_t i = 0; i < path.size(); ++i) {
        total += glm::length(path[(i + 1) % path.size()] - path[i]);
        along[i + 1] = total;
    }
    for (size_t i = 0; i < path.size(); ++i) {
        Vec2 p = path[i], q = path[(i + 1) % path.size()];
        Vec2 mid = (p + q) * 0.5f;
        // On the arcs this points away from the arc's centre at z = ±0.25; the straight runs are
        // replaced by plain up or down on the next line.
        Vec3 out(0, mid.y, mid.x - (mid.x > 0 ? straight : -straight) * (std::abs(mid.y) < r * 0.99f ? 1.0f : 0.0f));
        if (std::abs(mid.x) <= straight) out = Vec3(0, mid.y, 0);
        Vec3 a(-0.5f, p.y, p.x), c(0.5f, p.y, p.x), d(0.5f, q.y, q.x), e(-0.5f, q.y, q.x);
        size_t first = b.vertices.size();
        b.Face({a, c, d, e}, out);
        // v along the loop, u across
        for (size_t k = first; k < b.vertices.size(); ++k) {
            const Vec3& v = b.vertices[k];
            // Face may have reversed the corners, so the end a vertex belongs to is found by
            // position, not by index.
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
            // One texture point for the whole plate, so scrolling or links never show a pattern
            // across it.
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
    // Occlusion 0 switches off the height shading, but plates facing down still get the 0.7
    // factor.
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
    library.AddMesh("pennant", [] { return MakePennant(0.1f); });
    for (int k = 0; k < PennantWave::kFrames; ++k)
        library.AddMesh("pennant_wave_" + std::to_string(k),
                        [k] { return MakePennant(static_cast<float>(k) / PennantWave::kFrames); });
    library.AddMesh("tree_pine", [] { return MakePineTree(); });
    library.AddMesh("tree_broad", [] { return MakeBroadTree(); });
    library.AddMesh("rock", [] { return MakeRock(); });
    library.AddMesh("grass_tuft", [] { return MakeGrassTuft(); });
    library.AddMesh("sandbags", [] { return MakeSandbags(); });
    library.AddMesh("fence", [] { return MakeFence(); });
    library.AddMesh("roof", [] { return MakeRoof(); });
    library.AddMesh("building_block", [] { return MakeBuildingBlock(); });
    library.AddMesh("hangar", [] { return MakeHangar(); });
    library.AddMesh("wall_panels", [] { return MakeConcreteWall(); });
    library.AddMesh("wooden_crate", [] { return MakeWoodenCrate(); });
    library.AddMesh("wreck_hull", [] { return MakeWreckHull(); });
    library.AddMesh("wreck_turret", [] { return MakeWreckTurret(); });
    library.AddMesh("wreck_barrel", [] { return MakeWreckBarrel(); });
    library.AddMesh("wreck_running_gear", [] { return MakeWreckRunningGear(); });
    library.AddMesh("wreck_hulk", [] { return MakeWreckHulk(); });
    library.AddMesh("scorch_splat", [] { return MakeScorchSplat(); });
    library.AddMesh("track_band", [] { return MakeTrackBand(); });
}

}  // namespace content
