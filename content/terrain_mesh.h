// Draws the battlefield's ground: builds the surface of a height field into the MeshRenderer
// of its object, from the physics module's height function, so what is drawn is what the
// tanks drive on.
//
// With a TerrainCollider on the same object the mesh is that collider's surface; otherwise
// the settings below make one the same way:
//   {"type": "TerrainCollider", "size": [400, 12, 400], "seed": 7, "hilliness": 0.5, "flatRadius": 20},
//   {"type": "TerrainMesh", "textureRepeat": 50},
//   {"type": "MeshRenderer", "texture": "ground"}
// Like the collider, the ground starts at the object's position (its corner) and spans size.x
// along x and size.z along z; keep the object unrotated and unscaled.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"

namespace content {

class TerrainMesh : public eng::Behaviour {
public:
    ENG_COMPONENT(TerrainMesh)
    static void Describe(eng::ClassBuilder<TerrainMesh>& c) {
        c.Field("size", &TerrainMesh::size);
        c.Field("resolution", &TerrainMesh::resolution);
        c.Field("seed", &TerrainMesh::seed);
        c.Field("hilliness", &TerrainMesh::hilliness);
        c.Field("flatRadius", &TerrainMesh::flatRadius);
        c.Field("textureRepeat", &TerrainMesh::textureRepeat);
    }

    // Used only without a TerrainCollider on the object (the same meaning as the collider's).
    eng::Vec3 size{200, 20, 200};  ///< extent along x and z, greatest hill height along y, units
    int32_t resolution = 129;      ///< grid points per side
    int32_t seed = 1;
    float hilliness = 1;           ///< 0 flat .. 1 full hills
    float flatRadius = 0;          ///< units round the centre that stay flat

    float textureRepeat = 40;      ///< texture repeats across the whole ground

    void OnCreate() override;
};

}  // namespace content
