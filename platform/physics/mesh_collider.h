// MeshCollider: a shape made of triangles.
//
// The triangles come from SetMesh() or from the asset cache (`mesh` names a
// CollisionMesh asset). A static or kinematic mesh collides with its triangles; on a
// moving (dynamic) body, or with `convex` set, the mesh's convex hull is used instead,
// since a dynamic body cannot rest on a hollow triangle soup.
#pragma once

#include <memory>
#include <string>

#include "platform/physics/collider.h"

namespace eng {

class MeshCollider : public Collider {
public:
    ENG_COMPONENT(MeshCollider)
    static void Describe(ClassBuilder<MeshCollider>& c) {
        Collider::Describe(c);
        c.Field("mesh", &MeshCollider::mesh);
        c.Field("convex", &MeshCollider::convex);
    }
    std::string mesh;     ///< name of a CollisionMesh in the asset cache
    bool convex = false;  ///< collide with the convex hull of the vertices

    /// Uses these triangles instead of the named asset (takes effect on Refresh or enable).
    void SetMesh(std::shared_ptr<const CollisionMesh> m) { mesh_ = std::move(m); }
    std::shared_ptr<const CollisionMesh> sharedMesh() const;

    ShapeDesc Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace eng
