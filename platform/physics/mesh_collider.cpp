/*
 * Describes a mesh collider's triangles for the physics build, where a mesh set in code wins over
 * the cached asset named by `mesh`.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/engine.h"

namespace eng {

std::shared_ptr<const CollisionMesh> MeshCollider::sharedMesh() const {
    if (mesh_) return mesh_;
    if (mesh.empty()) return nullptr;
    return engine().assets().Get<const CollisionMesh>(mesh);
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    d.mesh = sharedMesh();
    if (!d.mesh) {
        if (mesh.empty())
            log().Error("MeshCollider on \"{}\": no mesh given", gameObject().Path());
        else
            log().Error("MeshCollider on \"{}\": no collision mesh \"{}\" in the asset cache", gameObject().Path(), mesh);
        // Kind is still None here, which tells the caller that no shape can be built.
        return d;
    }
    d.kind = convex ? ShapeDesc::Kind::ConvexMesh : ShapeDesc::Kind::TriangleMesh;
    d.scale = transform().lossyScale();
    return d;
}

}  // namespace eng
