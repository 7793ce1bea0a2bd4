// Collider: the base of every physics shape component.
//
// A collider enabled in the scene takes part in the physics world of its engine
// (installed on first use if the program did not install one). It belongs to the
// nearest enabled Rigidbody on its object or an ancestor: all colliders of one body
// form one compound shape that moves with the body, and they never collide with each
// other. A collider without a body is static scenery; moving its object moves it
// at the next physics step.
//
// A trigger collider does not collide: it reports bodies that enter it (OnTriggerEnter
// on the components of both objects). A collider carries its object's tag.
//
// Sizes are taken, with the object's scale, when the collider is enabled; call
// Refresh() after changing a size field, `center` or `isTrigger` at run time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/heightfield.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderState;
struct WorldAccess;
}  // namespace detail

/// A collider's shape in the collider's own frame (object pose plus `center`), with scale applied.
struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, TriangleMesh, ConvexMesh, HeightField };
    Kind kind = Kind::None;
    Vec3 halfExtents{0};  ///< box
    float radius = 0;     ///< sphere, capsule
    float height = 0;     ///< capsule: full length including both caps
    int axis = 1;         ///< capsule: 0 x, 1 y, 2 z
    Vec3 scale{1};        ///< meshes and height fields
    std::shared_ptr<const CollisionMesh> mesh;
    std::shared_ptr<const HeightField> heightField;
};

class Collider : public Behaviour {
public:
    ENG_COMPONENT(Collider)
    template <class C>
    static void Describe(C& c) {
        c.Field("isTrigger", &Collider::isTrigger);
        c.Field("center", &Collider::center);
        c.Field("layer", &Collider::layer);
        c.Field("friction", &Collider::friction);
        c.Field("bounciness", &Collider::bounciness);
    }
    Collider();
    ~Collider() override;

    bool isTrigger = false;   ///< reports entering bodies instead of colliding
    Vec3 center{0};           ///< shape centre in the object's frame, units
    int32_t layer = 0;        ///< 0..31; ray casts skip kIgnoreRaycastLayer by default
    float friction = 0.6f;    ///< Coulomb coefficient; a body uses its first collider's value
    float bounciness = 0;     ///< 0 (no bounce) .. 1

    /// The body this collider moves with, or null for static scenery.
    Rigidbody* attachedRigidbody() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    /// World position of the shape's centre.
    Vec3 worldCenter() const;
    /// True when a world point lies inside the solid shape. Meshes and terrain have no inside.
    virtual bool ContainsPoint(Vec3 world) const;
    /// Rebuilds the physics shape from the current fields.
    void Refresh();
    /// The shape to build, or Kind::None (with a log line) when the fields cannot make one.
    virtual ShapeDesc Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// A world point in the shape's own frame (object rotation, `center` offset, no scale).
    Vec3 ToShapeFrame(Vec3 world) const;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldAccess;
    std::unique_ptr<detail::ColliderState> state_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
