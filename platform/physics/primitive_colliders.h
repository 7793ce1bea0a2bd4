// Box, sphere and capsule colliders. Their sizes are in the object's local units and
// are multiplied by the object's scale (a sphere or capsule takes the largest axis).
#pragma once

#include "platform/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    ENG_COMPONENT(BoxCollider)
    static void Describe(ClassBuilder<BoxCollider>& c) {
        Collider::Describe(c);
        c.Field("size", &BoxCollider::size);
    }
    Vec3 size{1, 1, 1};  ///< full edge lengths, units

    ShapeDesc Shape() const override;
    bool ContainsPoint(Vec3 world) const override;
};

class SphereCollider : public Collider {
public:
    ENG_COMPONENT(SphereCollider)
    static void Describe(ClassBuilder<SphereCollider>& c) {
        Collider::Describe(c);
        c.Field("radius", &SphereCollider::radius);
    }
    float radius = 0.5f;  ///< units

    ShapeDesc Shape() const override;
    bool ContainsPoint(Vec3 world) const override;
};

class CapsuleCollider : public Collider {
public:
    ENG_COMPONENT(CapsuleCollider)
    static void Describe(ClassBuilder<CapsuleCollider>& c) {
        Collider::Describe(c);
        c.Field("radius", &CapsuleCollider::radius);
        c.Field("height", &CapsuleCollider::height);
        c.Field("direction", &CapsuleCollider::direction);
    }
    float radius = 0.5f;    ///< units
    float height = 2;       ///< full length including both caps, units
    int32_t direction = 1;  ///< axis of the length: 0 x, 1 y, 2 z

    ShapeDesc Shape() const override;
    bool ContainsPoint(Vec3 world) const override;
};

}  // namespace eng
