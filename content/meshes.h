// Procedural models the level data names in MeshRenderer "mesh" fields:
//   "box"       1 × 1 × 1
//   "cylinder"  diameter 1, height 1, axis along y (turn it 90° about z for a wheel)
//   "cone"      base of diameter 1 at y = −0.5, tip at y = +0.5
//   "sphere"    diameter 1
//   "capsule"   diameter 1, height 2, axis along y
//   "plane"     1 × 1 in the x-z plane, facing up
// All are centred on the origin, with texture coordinates from 0 to 1 across each face and
// smooth normals on curved surfaces. Sizes come from the object's scale.
// The terrain is not in this list: the TerrainMesh component builds it from a seed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics/heightfield.h"
#include "platform/render/mesh.h"

namespace content {

std::shared_ptr<eng::Mesh> MakeBox();
std::shared_ptr<eng::Mesh> MakeCylinder(int segments = 24);
std::shared_ptr<eng::Mesh> MakeCone(int segments = 24);
std::shared_ptr<eng::Mesh> MakeSphere(int rings = 12, int segments = 24);
std::shared_ptr<eng::Mesh> MakeCapsule(int rings = 6, int segments = 24);
std::shared_ptr<eng::Mesh> MakePlane(int cells = 1);

/// The surface of a height field (the physics module's terrain heights), in the field's frame:
/// from (0, 0) to (size.x, size.z), cut into the same triangles the physics uses. The texture
/// repeats `uvRepeat` times across it.
///
/// The mesh comes in chunks of `chunkCells` × `chunkCells` cells, each with levels of detail that
/// take every 2nd, 4th ... point (see eng::MeshChunk). The first resolution² vertices are the grid
/// points, row by row along x; after them come the skirt points, `skirtDepth` below the chunk edges,
/// which hide the cracks between chunks drawn at different levels.
void BuildTerrain(eng::Mesh& mesh, const eng::HeightField& field, float uvRepeat, int chunkCells = 16,
                  float lodDistance = 60, float skirtDepth = 1.5f);

}  // namespace content
