// The player tank's two crawler tracks: every frame a flat band of fixed width and thickness
// is wrapped around each side's wheel models, following their suspension.
//
// For each side the band runs from the top of the front wheel around its front and down, in
// straight runs under the wheels from wheel to wheel, and up around the back of the rear wheel
// to its top; the upper run is left out. Positions are the wheel models' local positions under
// `wheelParent`; the "LeftCrawler" and "RightCrawler" child objects (with a MeshRenderer each,
// "mesh": "") must share that frame. Wheel models are named like the drive controller's:
// five characters, then "L" for the left side (anything else is right), then the wheel number
// from 1 at the front.
//
// Set-up problems (missing children, wheel names that do not fit, fewer than two wheels per
// side, fewer radii than wheels) and impossible geometry (two neighbouring wheels whose radii
// differ by more than their distance) are logged once and leave the band without a mesh.
//
// The builds reuse their buffers: after the first frame nothing is allocated. Headless runs
// without a GPU draw nothing, so there the bands are not rebuilt.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {
class Mesh;
}

class CrawlerBehaviourEx : public eng::Behaviour {
public:
    ENG_COMPONENT(CrawlerBehaviourEx)
    static void Describe(eng::ClassBuilder<CrawlerBehaviourEx>& c) {
        c.Field("wheelRadius", &CrawlerBehaviourEx::wheelRadius);
        c.Field("crawlerWidth", &CrawlerBehaviourEx::crawlerWidth);
        c.Field("crawlerThickness", &CrawlerBehaviourEx::crawlerThickness);
        c.Field("wheelParent", &CrawlerBehaviourEx::wheelParent);
    }

    // [SECTION] Fields
    std::vector<float> wheelRadius;      ///< radius of the wheel in each slot (both sides)
    float crawlerWidth = 0.4f;           ///< half width: the band spans the wheel's local x ± this
    float crawlerThickness = 0.05f;      ///< thickness of the band
    eng::Ref<eng::GameObject> wheelParent;
    std::vector<eng::Ref<eng::GameObject>> leftWheel, rightWheel;  ///< slot = wheel number − 1
    int32_t wheelCount = 0;              ///< wheels per side
    eng::Mesh* leftCrawlerMesh = nullptr;
    eng::Mesh* rightCrawlerMesh = nullptr;
    std::vector<eng::Vec3> crawlerVertics;  ///< vertices of the last build
    std::vector<int32_t> crawlerTris;       ///< triangle indices of the last build
    std::vector<eng::Vec2> crawlerUVs;      ///< texture coordinates of the last build
    std::vector<eng::Vec3> tmpVert;
    std::vector<int32_t> tmpTris;
    std::vector<eng::Vec2> tmpUV;

    // [SECTION] Moments
    void OnStart() override;
    void OnLateUpdate() override;

    // [SECTION] Operations
    /// One build of the left (right) band into crawlerVertics, crawlerTris and crawlerUVs.
    /// False, with the outputs empty, when the wheels give no band.
    bool MakeLeftCrawlerMesh() { return Build(leftWheel, false); }
    bool MakeRightCrawlerMesh() { return Build(rightWheel, true); }

private:
    struct Wheel {
        float x;     // local x
        eng::Vec2 c; // (local z, local y)
        float r;
    };
    bool Build(const std::vector<eng::Ref<eng::GameObject>>& wheels, bool rightSide);
    bool ReadWheels(const std::vector<eng::Ref<eng::GameObject>>& wheels);
    bool FindWheels();
    void AppendBlock(float x, eng::Vec2 a, eng::Vec2 b, eng::Vec2 a2, eng::Vec2 b2);
    void AppendBlockTriangles(int32_t n);
    void AppendBridgeTriangles(int32_t previousBase, int32_t k);
    void Assign(eng::Mesh* mesh);
    /// False when nothing will draw the bands (headless, no GPU).
    bool Drawn();
    /// True the first time a problem is seen, so each problem is logged once.
    bool FirstTime(uint32_t problem);

    std::vector<Wheel> wheels_;   // one side's wheels for the current build
    std::vector<float> lengths_;  // block lengths for the texture coordinates
    bool ready_ = false;
    uint32_t warned_ = 0;         // problems already logged (bit flags)
};
