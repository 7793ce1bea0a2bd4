// Triangles for mesh colliders, shared between colliders through the asset cache.
//
// Code that builds a model (content/) can Put a CollisionMesh into engine.assets()
// under a name; a MeshCollider whose `mesh` field names it collides with those
// triangles. Vertices are in the object's local frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace eng {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle, counter-clockwise seen from outside
};

}  // namespace eng
