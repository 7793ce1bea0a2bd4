// Draws the battlefield's ground: builds the surface of a height field into the MeshRenderer
// of its object, from the physics module's height function, so what is drawn is what the
// tanks drive on.
//
// With a TerrainCollider on the same object the mesh is that collider's surface; otherwise
// the settings below make one the same way:
//   {"type": "TerrainCollider", "size": [400, 12, 400], "seed": 7, "hilliness": 0.5, "flatRadius": 20},
//   {"type": "TerrainMesh", "textureRepeat": 50},
//   {"type": "MeshRenderer", "texture": "ground"}
// With "trackPoints" a dirt track is painted along them (see below), and the ground is
// drawn in chunks with levels of detail (see content::BuildTerrain).
// Like the collider, the ground starts at the object's position (its corner) and spans size.x
// along x and size.z along z; keep the object unrotated and unscaled.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"

namespace eng {
class HeightField;
class Mesh;
}  // namespace eng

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
        c.Field("trackPoints", &TerrainMesh::trackPoints);
        c.Field("trackWidth", &TerrainMesh::trackWidth);
        c.Field("patchiness", &TerrainMesh::patchiness);
    }

    // Used only without a TerrainCollider on the object (the same meaning as the collider's).
    eng::Vec3 size{200, 20, 200};  ///< extent along x and z, greatest hill height along y, units
    int32_t resolution = 129;      ///< grid points per side
    int32_t seed = 1;
    float hilliness = 1;           ///< 0 flat .. 1 full hills
    float flatRadius = 0;          ///< units round the centre that stay flat

    float textureRepeat = 40;      ///< texture repeats across the whole ground

    // Paint, in the vertex colours over the texture: dirt tracks and patches of lusher and drier grass.
    std::vector<eng::Vec2> trackPoints;  ///< world x, z: a dirt track runs from point to point
    float trackWidth = 6;                ///< units across a track
    float patchiness = 0.25f;            ///< 0 even grass .. 1 strong patches

    void OnCreate() override;

private:
    void Paint(eng::Mesh& mesh, const eng::HeightField& field) const;
};

}  // namespace content
