/*
 * Scales box, sphere and capsule sizes by the object's lossy scale, both to describe the shape and
 * to test whether a world point lies in it. Sizes are worked out again on each call from the
 * current fields and scale. Absolute values make mirrored scales and negative sizes act like
 * positive ones, and strict comparisons leave surface points outside.
 */
#include "platform/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace eng {

namespace {
float LargestAxis(Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
    return d;
}

bool BoxCollider::ContainsPoint(Vec3 world) const {
    Vec3 p = glm::abs(ToShapeFrame(world));
    Vec3 h = glm::abs(size * transform().lossyScale()) * 0.5f;
    return p.x < h.x && p.y < h.y && p.z < h.z;
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = std::abs(radius) * LargestAxis(transform().lossyScale());
    return d;
}

bool SphereCollider::ContainsPoint(Vec3 world) const {
    float r = std::abs(radius) * LargestAxis(transform().lossyScale());
    return Length(world - worldCenter()) < r;
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.axis = std::clamp(direction, 0, 2);
    Vec3 s = glm::abs(transform().lossyScale());
    float along = s[d.axis];
    float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
    d.radius = std::abs(radius) * across;
    // Scale (1, 3, 2), direction 1, radius 0.5 and height 2 give radius 1 and height 6; the
    // minimum of two radii makes a short capsule a sphere.
    d.height = std::max(std::abs(height) * along, 2 * d.radius);
    return d;
}

bool CapsuleCollider::ContainsPoint(Vec3 world) const {
    ShapeDesc d = Shape();
    Vec3 p = ToShapeFrame(world);
    float half = d.height * 0.5f - d.radius;
    // Removes the straight section, so one distance test covers side and caps.
    p[d.axis] = std::max(std::abs(p[d.axis]) - half, 0.0f);
    return Length(p) < d.radius;
}

}  // namespace eng
