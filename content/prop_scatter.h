// Strews copies of a render-library model over the ground and draws them all as one mesh in
// the MeshRenderer of its object: trees, rocks, grass tufts. The copies stand on the
// TerrainCollider of the scene (at height 0 without one), turned and sized at random from a
// seed, and are cut into square patches the renderer culls one by one; patches farther than
// drawDistance are not drawn at all, and those past half of it draw every other copy (grass).
//
//   {"name": "Pines", "components": [
//     {"type": "PropScatter", "model": "tree_pine", "count": 120, "seed": 4,
//      "areaMin": [-185, -185], "areaMax": [185, 185], "clearRadius": 80,
//      "scale": [3, 9, 3], "scaleJitter": 0.35, "sink": 0.3},
//     {"type": "MeshRenderer", "color": "#3f5a2c"}]}
//
// The copies are scenery: they have no colliders, and beside a render module without a GPU
// (headless) they are not made at all. Keep the object unrotated and unscaled at
// the origin; positions are world x and z.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"

namespace content {

class PropScatter : public eng::Behaviour {
public:
    ENG_COMPONENT(PropScatter)
    static void Describe(eng::ClassBuilder<PropScatter>& c) {
        c.Field("model", &PropScatter::model);
        c.Field("count", &PropScatter::count);
        c.Field("seed", &PropScatter::seed);
        c.Field("areaMin", &PropScatter::areaMin);
        c.Field("areaMax", &PropScatter::areaMax);
        c.Field("clearCentre", &PropScatter::clearCentre);
        c.Field("clearRadius", &PropScatter::clearRadius);
        c.Field("scale", &PropScatter::scale);
        c.Field("scaleJitter", &PropScatter::scaleJitter);
        c.Field("tintJitter", &PropScatter::tintJitter);
        c.Field("sink", &PropScatter::sink);
        c.Field("patchSize", &PropScatter::patchSize);
        c.Field("drawDistance", &PropScatter::drawDistance);
    }

    std::string model;             ///< a render-library mesh
    int32_t count = 50;
    int32_t seed = 1;
    eng::Vec2 areaMin{-100, -100}; ///< world x, z
    eng::Vec2 areaMax{100, 100};
    eng::Vec2 clearCentre{0, 0};   ///< nothing within clearRadius of here (the battle ground)
    float clearRadius = 0;
    eng::Vec3 scale{1, 1, 1};      ///< size of a copy
    float scaleJitter = 0.3f;      ///< ± share of the size
    float tintJitter = 0.12f;      ///< ± share of the brightness
    float sink = 0;                ///< units into the ground, so slopes show no gap
    float patchSize = 50;          ///< units per side of a culled patch
    float drawDistance = 0;        ///< 0: no limit

    void OnStart() override;
};

}  // namespace content
