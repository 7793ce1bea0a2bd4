/*
 * Makes the physics components known to the given registry, one Register call per concrete type.
 * The shared Collider base is not registered itself, so a new collider type needs its own line
 * here.
 */
#include "platform/physics/register.h"

#include "platform/core/registry.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

namespace eng {

void RegisterPhysicsComponents(Registry& registry) {
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<TerrainCollider>();
    registry.Register<WheelCollider>();
}

}  // namespace eng
