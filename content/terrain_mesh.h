// Builds the battlefield's ground into the MeshRenderer of its object, from the same height
// function the terrain collider uses (content/terrain.h):
//   {"type": "TerrainMesh", "seed": 7, "hilliness": 1, "size": 400, "cells": 160, "textureRepeat": 40},
//   {"type": "MeshRenderer", "texture": "ground"}
// Heights are those of the object's local (x, z); the ground spans size × size units around
// the object's origin.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"

namespace content {

class TerrainMesh : public eng::Behaviour {
public:
    ENG_COMPONENT(TerrainMesh)
    static void Describe(eng::ClassBuilder<TerrainMesh>& c) {
        c.Field("seed", &TerrainMesh::seed);
        c.Field("hilliness", &TerrainMesh::hilliness);
        c.Field("size", &TerrainMesh::size);
        c.Field("cells", &TerrainMesh::cells);
        c.Field("textureRepeat", &TerrainMesh::textureRepeat);
    }

    int32_t seed = 1;
    float hilliness = 1;        ///< 0 flat, 1 rolling hills of about ±4 units
    float size = 400;           ///< scene units a side
    int32_t cells = 160;        ///< grid squares a side (1..1024)
    float textureRepeat = 40;   ///< texture repeats across the whole ground

    void OnCreate() override;
};

}  // namespace content
