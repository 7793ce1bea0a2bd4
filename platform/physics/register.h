// The physics module's component classes, for the registry of level data.
#pragma once

namespace eng {

class Registry;

/// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, TerrainCollider, WheelCollider.
void RegisterPhysicsComponents(Registry& registry);

}  // namespace eng
