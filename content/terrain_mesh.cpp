#include "content/terrain_mesh.h"

#include "content/meshes.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace content {

void TerrainMesh::OnCreate() {
    auto* renderer = gameObject().GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        log().Error("TerrainMesh on {}: the object needs a MeshRenderer to show the ground", gameObject().Path());
        return;
    }
    if (size <= 0 || cells < 1) {
        log().Error("TerrainMesh on {}: size {} and cells {} must be positive", gameObject().Path(), size, cells);
        return;
    }
    auto mesh = std::make_shared<eng::Mesh>();
    BuildTerrain(*mesh, static_cast<uint32_t>(seed), hilliness, size, cells, textureRepeat);
    renderer->SetMesh(std::move(mesh));
}

}  // namespace content
