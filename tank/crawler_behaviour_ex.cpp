/*
 * Builds the track bands of a tank as meshes wrapped around its wheel models, anew in each drawn
 * frame. OnStart looks up the two meshes and sorts the wheels by side and number; if the wheels do
 * not fit, no band is built at all. Build reads one side's wheels, lays blocks of eight vertices
 * down the front wheel, along the underside and up the rear wheel, then adds texture coordinates
 * and publishes the result. Both sides share the same output vectors, so one side has to be
 * assigned to its mesh before the other is built.
 */
#include "tank/crawler_behaviour_ex.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"

using eng::Vec2;
using eng::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcBlocks = 5;

// Problems, each logged once.
enum Problem : uint32_t {
    kMissingChildren = 1u << 0,
    kBadWheelNames = 1u << 1,
    kTooFewWheels = 1u << 2,
    kTooFewRadii = 1u << 3,
    kLostWheel = 1u << 4,
    kImpossiblePairLeft = 1u << 5,
    kImpossiblePairRight = 1u << 6,
    kNotFrontToRear = 1u << 7,
};

/// Point on a wheel at angle phi with radius rho: phi = −π/2 is the top, 0 the front (+z), π/2 the bottom.
Vec2 OnWheel(Vec2 c, float rho, float phi) { return c + Vec2(rho * std::cos(phi), -rho * std::sin(phi)); }

// OnStart keeps the returned raw pointer for all later frames, so the mesh has to outlive this
// component's use of it.
eng::Mesh* ChildMesh(eng::GameObject& self, const char* name) {
    eng::Transform* child = self.transform().Find(name);
    if (!child) return nullptr;
    auto* renderer = child->gameObject().GetComponent<eng::MeshRenderer>();
    return renderer ? &renderer->mesh() : nullptr;
}

}  // namespace

// Each problem is one bit of warned_, so different problems do not silence each other: after
// kBadWheelNames (2), kTooFewWheels (4) still returns true and leaves 6.
bool CrawlerBehaviourEx::FirstTime(uint32_t problem) {
    if (warned_ & problem) return false;
    warned_ |= problem;
    return true;
}

// [SECTION] Set-up on first activation

void CrawlerBehaviourEx::OnStart() {
    leftCrawlerMesh = ChildMesh(gameObject(), "LeftCrawler");
    rightCrawlerMesh = ChildMesh(gameObject(), "RightCrawler");
    if ((!leftCrawlerMesh || !rightCrawlerMesh) && FirstTime(kMissingChildren))
        log().Error("CrawlerBehaviourEx on {}: needs the children \"LeftCrawler\" and \"RightCrawler\" with a "
                    "MeshRenderer each; the missing side gets no track",
                    gameObject().Path());
    // Only the wheels decide this; a missing mesh drops its own side in OnLateUpdate and leaves
    // the other working.
    ready_ = FindWheels();
}

// Half the number of children is taken as the wheels per side, and each child must claim its own
// slot. Success therefore means that every slot on both sides is filled: an odd child always finds
// its slot taken or out of range. A name such as "WheelL3" has L at index 5 and the digits "3",
// and goes to slot 2 of the left side.
bool CrawlerBehaviourEx::FindWheels() {
    eng::GameObject* parent = wheelParent.get();
    if (!parent) {
        if (FirstTime(kBadWheelNames))
            log().Error("CrawlerBehaviourEx on {}: no wheelParent, so no track bands", gameObject().Path());
        return false;
    }
    const auto& children = parent->children();
    wheelCount = static_cast<int32_t>(children.size() / 2);
    leftWheel.assign(static_cast<size_t>(wheelCount), nullptr);
    rightWheel.assign(static_cast<size_t>(wheelCount), nullptr);
    for (const auto& child : children) {
        const std::string& name = child->name();
        bool left = name.size() > 5 && name[5] == 'L';
        std::string digits = name.size() > 6 ? name.substr(6) : "";
        int number = 0;
        // Digits alone, and at most eight of them, keep std::stoi from throwing on text or on a
        // number too large for an int.
        bool parsed = !digits.empty() && digits.size() < 9 &&
                      digits.find_first_not_of("0123456789") == std::string::npos;
        if (parsed) number = std::stoi(digits);
        auto& side = left ? leftWheel : rightWheel;
        // The range is tested before the slot is read, because number - 1 is used as an index in
        // the last condition.
        if (!parsed || number < 1 || number > wheelCount || side[static_cast<size_t>(number - 1)]) {
            if (FirstTime(kBadWheelNames))
                log().Error("CrawlerBehaviourEx on {}: wheel model \"{}\" under {} does not fit the naming "
                            "(five characters, L or R, a number from 1 to {} used once per side); no track bands",
                            gameObject().Path(), name, parent->Path(), wheelCount);
            return false;
        }
        side[static_cast<size_t>(number - 1)] = child.get();
    }
    if (wheelCount < 2) {
        if (FirstTime(kTooFewWheels))
            log().Error("CrawlerBehaviourEx on {}: needs at least two wheels per side, {} has {}; no track bands",
                        gameObject().Path(), parent->Path(), wheelCount);
        return false;
    }
    // Both sides share this list, indexed from the front wheel; extra entries are ignored.
    if (static_cast<int32_t>(wheelRadius.size()) < wheelCount) {
        if (FirstTime(kTooFewRadii))
            log().Error("CrawlerBehaviourEx on {}: wheelRadius has {} entries for {} wheels per side; no track bands",
                        gameObject().Path(), wheelRadius.size(), wheelCount);
        return false;
    }
    return true;
}

// [SECTION] Frame

void CrawlerBehaviourEx::OnLateUpdate() {
    // After the frame ticks, so the band follows the wheels where the drive controller put them this frame.
    if (!ready_ || !Drawn()) return;
    if (leftCrawlerMesh) {
        MakeLeftCrawlerMesh();
        Assign(leftCrawlerMesh);
    }
    if (rightCrawlerMesh) {
        MakeRightCrawlerMesh();
        Assign(rightCrawlerMesh);
    }
}

bool CrawlerBehaviourEx::Drawn() {
    // A headless run has a render module without a GPU: nobody sees the bands, so none is built.
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    // An engine without any render module counts as drawn, so the bands are still built there.
    return !render || render->hasGpu();
}

void CrawlerBehaviourEx::Assign(eng::Mesh* mesh) {
    mesh->SetVertices(crawlerVertics);
    mesh->SetTriangles(crawlerTris);
    mesh->SetUVs(crawlerUVs);
    mesh->RecalculateNormals();
}

// [SECTION] Build of one band

bool CrawlerBehaviourEx::ReadWheels(const std::vector<eng::Ref<eng::GameObject>>& wheels) {
    wheels_.clear();
    // Checked again in each build because the loop below indexes both lists up to wheelCount.
    if (wheelCount < 2 || static_cast<int32_t>(wheels.size()) < wheelCount ||
        static_cast<int32_t>(wheelRadius.size()) < wheelCount)
        return false;
    for (int32_t i = 0; i < wheelCount; ++i) {
        eng::GameObject* w = wheels[static_cast<size_t>(i)].get();
        if (!w) {
            if (FirstTime(kLostWheel))
                log().Error("CrawlerBehaviourEx on {}: a wheel model is gone; no track bands", gameObject().Path());
            return false;
        }
        // Positions are local to the wheel parent and become mesh vertices unchanged, so the band
        // fits only where the crawler child shares that space.
        Vec3 p = w->transform().localPosition();
        wheels_.push_back({p.x, Vec2(p.z, p.y), wheelRadius[static_cast<size_t>(i)]});
    }
    return true;
}

bool CrawlerBehaviourEx::Build(const std::vector<eng::Ref<eng::GameObject>>& wheels, bool rightSide) {
    tmpVert.clear();
    tmpTris.clear();
    tmpUV.clear();
    // The output is emptied before anything can fail, so a failed build leaves no band instead of
    // the one built before it.
    crawlerVertics.clear();
    crawlerTris.clear();
    crawlerUVs.clear();
    if (!ReadWheels(wheels)) return false;
    const float t = crawlerThickness;
    const int32_t count = wheelCount;

    // Band angles of every pair: departure alpha on wheel i, arrival beta on wheel i+1.
    auto angles = [&](int32_t i, float& alpha, float& beta) {
        // The band between two wheels is their common lower tangent, tilted by the slope between
        // the centres (ay) and by the difference of the radii (ar). Both formulas reduce to π/2 +
        // ay − ar, since a tangent touches both circles at the same angle. Level wheels of equal
        // radius give π/2 for both, the bottom of each wheel.
        const Wheel& a = wheels_[static_cast<size_t>(i)];
        const Wheel& b = wheels_[static_cast<size_t>(i + 1)];
        Vec2 d = b.c - a.c;
        float len = glm::length(d);
        float sinY = len > 0 ? d.y / len : NAN;
        float sinR = len > 0 ? (b.r - a.r) / len : NAN;
        // Written as negations so that NaN, also the one set for coinciding centres, is refused.
        // Radii 0.5 and 0.2 with centres 0.2 apart give a sine of -1.5: one circle lies inside the
        // other and no tangent exists.
        if (!(std::abs(sinY) <= 1) || !(std::abs(sinR) <= 1)) return false;
        float ay = std::asin(sinY), ar = std::asin(sinR);
        alpha = ay - (ar + kPi / 2) + kPi;
        beta = (kPi / 2 - ar) + ay;
        return std::isfinite(alpha) && std::isfinite(beta);
    };
    // All pairs are tested before the first block is laid, so the later calls of angles can ignore
    // its result.
    for (int32_t i = 0; i + 1 < count; ++i) {
        float alpha = 0, beta = 0;
        if (!angles(i, alpha, beta)) {
            if (FirstTime(rightSide ? kImpossiblePairRight : kImpossiblePairLeft))
                log().Error("CrawlerBehaviourEx on {}: {} wheels {} and {} cannot carry a band (their radii differ "
                            "by more than their distance); no {} track",
                            gameObject().Path(), rightSide ? "right" : "left", i + 1, i + 2,
                            rightSide ? "right" : "left");
            return false;
        }
        // c.x holds the z position, which should fall from wheel to wheel. This only warns, and
        // one flag serves both sides.
        if (wheels_[static_cast<size_t>(i + 1)].c.x >= wheels_[static_cast<size_t>(i)].c.x &&
            FirstTime(kNotFrontToRear))
            log().Warn("CrawlerBehaviourEx on {}: wheel {} is not behind wheel {}; the band will look wrong",
                       gameObject().Path(), i + 2, i + 1);
    }

    // Front arc around wheel 0, from its top down to the departure point.
    const Wheel& front = wheels_.front();
    float thetaS = 0, unused = 0;
    angles(0, thetaS, unused);
    {
        // If the band leaves at the bottom, the step is 36 degrees and the limit 72: blocks start
        // at -90, -54, -18, 18 and 54, and 90 ends the loop. The half step of margin keeps
        // rounding from adding a sixth block.
        float step = (thetaS + kPi / 2) / kArcBlocks;
        float limit = thetaS + step * -0.5f;
        if (limit > -kPi / 2) {
            float phi = -kPi / 2;
            do {
                AppendBlock(front.x, OnWheel(front.c, front.r, phi), OnWheel(front.c, front.r, phi + step),
                            OnWheel(front.c, front.r + t, phi), OnWheel(front.c, front.r + t, phi + step));
                AppendBlockTriangles(static_cast<int32_t>(tmpVert.size()) - 8);
                phi += step;
            } while (phi < limit);
        }
    }

    // Straight runs under the wheels.
    float prev = thetaS;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const Wheel& a = wheels_[static_cast<size_t>(i)];
        const Wheel& b = wheels_[static_cast<size_t>(i + 1)];
        float alpha = 0, beta = 0;
        angles(i, alpha, beta);
        Vec2 p = OnWheel(a.c, a.r, alpha), q = OnWheel(b.c, b.r, beta);
        // Start of the last block laid, or -8 if the front arc produced none; the tests for >= 0
        // below cover that case.
        int32_t previousBase = static_cast<int32_t>(tmpVert.size()) - 8;
        // The outer face lies straight below the inner one by the thickness, not along the wheel's
        // radius as in the arcs.
        AppendBlock(a.x, p, q, p - Vec2(0, t), q - Vec2(0, t));
        int32_t k = static_cast<int32_t>(tmpVert.size()) - 8;
        if (rightSide && i == 0 && previousBase >= 0) {
            // The right band's outer face runs on from the front arc without a step.
            tmpVert[static_cast<size_t>(k + 4)] = tmpVert[static_cast<size_t>(previousBase + 7)];
            tmpVert[static_cast<size_t>(k + 5)] = tmpVert[static_cast<size_t>(previousBase + 6)];
        }
        // prev is where the last run arrived on this wheel. If it arrives at 80 degrees and the
        // next leaves at 100, as on a wheel lower than its neighbours, a wedge stays open between
        // the two blocks and the bridge fills it. On wheel 0 both angles are equal, so none is
        // added.
        if (alpha > prev && previousBase >= 0) AppendBridgeTriangles(previousBase, k);
        AppendBlockTriangles(k);
        prev = beta;
    }

    // Rear arc around the last wheel, from the arrival point up to its top.
    const Wheel& rear = wheels_.back();
    {
        float start = prev;
        // Angles run on past the bottom, so the top is 3π/2 here, not -π/2. From a start at 90
        // degrees this again gives five blocks of 36 degrees.
        float step = (3 * kPi / 2 - start) / kArcBlocks;
        float limit = 3 * kPi / 2 + step * -0.5f;
        if (start < limit) {
            float phi = start;
            bool first = true;
            do {
                Vec2 a = OnWheel(rear.c, rear.r, phi);
                Vec2 a2 = first ? a - Vec2(0, t) : OnWheel(rear.c, rear.r + t, phi);  // meets the run's outer face
                AppendBlock(rear.x, a, OnWheel(rear.c, rear.r, phi + step), a2,
                            OnWheel(rear.c, rear.r + t, phi + step));
                AppendBlockTriangles(static_cast<int32_t>(tmpVert.size()) - 8);
                first = false;
                phi += step;
            } while (phi < limit);
        }
    }

    // Texture coordinates: u from 0 to 1 once around the band, by block length.
    const size_t blocks = tmpVert.size() / 8;
    lengths_.clear();
    float total = 0;
    for (size_t b = 0; b < blocks; ++b) {
        // Measured from the inner start corner to the outer end corner, so the thickness counts
        // too: a level run 0.4 long and 0.3 thick has length 0.5.
        float len = glm::length(tmpVert[b * 8 + 7] - tmpVert[b * 8]);
        lengths_.push_back(len);
        total += len;
    }
    float s = 0;
    for (size_t b = 0; b < blocks; ++b) {
        // Block lengths 1, 1 and 2 give the u ranges 0 to 0.25, 0.25 to 0.5 and 0.5 to 1. A total
        // of 0 would divide by zero, so u stays 0.
        float u0 = total > 0 ? s / total : 0, u1 = total > 0 ? (s + lengths_[b]) / total : 0;
        tmpUV.insert(tmpUV.end(), {{u0, 0.2f}, {u0, 1}, {u1, 1}, {u1, 0.2f}, {u0, 0.2f}, {u0, 1}, {u1, 1}, {u1, 0.2f}});
        s += lengths_[b];
    }

    // The angle test sees only z, y and the radii; a lateral position that is not finite first
    // shows up here.
    for (const Vec3& v : tmpVert)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            tmpVert.clear();
            tmpTris.clear();
            tmpUV.clear();
            return false;  // a wheel model at a position that is not a number
        }
    crawlerVertics.assign(tmpVert.begin(), tmpVert.end());
    crawlerTris.assign(tmpTris.begin(), tmpTris.end());
    crawlerUVs.assign(tmpUV.begin(), tmpUV.end());
    return true;
}

void CrawlerBehaviourEx::AppendBlock(float x, Vec2 a, Vec2 b, Vec2 a2, Vec2 b2) {
    // A 2D point (z, y) at lateral position s becomes the vertex (s, y, z).
    const float w = crawlerWidth;
    // Corners 0 to 3 are the inner face and 4 to 7 the outer one, with 0, 1, 4 and 5 at the start
    // of the block. The triangles, the texture coordinates and the joins in Build rely on this
    // order. crawlerWidth is half the width: 0.2 makes a band 0.4 wide.
    tmpVert.insert(tmpVert.end(), {Vec3(x + w, a.y, a.x), Vec3(x - w, a.y, a.x), Vec3(x - w, b.y, b.x),
                                   Vec3(x + w, b.y, b.x), Vec3(x + w, a2.y, a2.x), Vec3(x - w, a2.y, a2.x),
                                   Vec3(x - w, b2.y, b2.x), Vec3(x + w, b2.y, b2.x)});
}

void CrawlerBehaviourEx::AppendBlockTriangles(int32_t n) {
    // The two ends get no faces, since the blocks follow one another there. The index order within
    // a triangle decides which way its face and normal point.
    tmpTris.insert(tmpTris.end(), {n + 2, n + 1, n,     n + 3, n + 2, n,      // inner face
                                   n + 7, n + 5, n + 6, n + 7, n + 4, n + 5,  // outer face
                                   n + 5, n + 1, n + 2, n + 5, n + 2, n + 6,  // the x − w edge
                                   n,     n + 4, n + 7, n,     n + 7, n + 3}); // the x + w edge
}

void CrawlerBehaviourEx::AppendBridgeTriangles(int32_t previousBase, int32_t k) {
    // Corners 2, 3, 6 and 7 of the previous block, its end, become p, p + 1, p + 4 and p + 5. With
    // previousBase 8 and k 16, vertices 10, 11, 14 and 15 are joined to 16, 17, 20 and 21. No
    // vertices are added, so the count of eight per block that Build relies on still holds.
    const int32_t p = previousBase + 2;
    tmpTris.insert(tmpTris.end(), {p,     p + 1, k,     p,     k,     k + 1, k + 4, p + 4, k + 5, k + 4, p + 5, p + 4,
                                   k + 5, p,     k + 1, k + 5, p + 4, p,     k,     p + 5, k + 4, k,     p + 1, p + 5});
}
