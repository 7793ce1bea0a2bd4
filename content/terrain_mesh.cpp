#include "content/terrain_mesh.h"

#include "content/meshes.h"
#include "platform/core/engine.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"

namespace content {

void TerrainMesh::OnCreate() {
    auto* renderer = gameObject().GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        log().Error("TerrainMesh on {}: the object needs a MeshRenderer to show the ground", gameObject().Path());
        return;
    }
    std::shared_ptr<const eng::HeightField> field;
    if (auto* collider = gameObject().GetComponent<eng::TerrainCollider>()) {
        field = collider->heightField();
        if (!field) {
            log().Error("TerrainMesh on {}: the TerrainCollider's settings make no ground ({})", gameObject().Path(),
                        eng::ValidateHeightField(collider->settings()));
            return;
        }
    } else {
        eng::HeightFieldSettings s{size, resolution, seed, hilliness, flatRadius};
        std::string problem = eng::ValidateHeightField(s);
        if (!problem.empty()) {
            log().Error("TerrainMesh on {}: {}", gameObject().Path(), problem);
            return;
        }
        field = std::make_shared<const eng::HeightField>(eng::HeightField::Generate(s));
    }
    // A headless run without a GPU draws nothing, so it gets no ground mesh (the checks above still run).
    if (auto* render = engine().Get<eng::RenderModule>(); render && !render->hasGpu()) return;
    auto mesh = std::make_shared<eng::Mesh>();
    BuildTerrain(*mesh, *field, textureRepeat);
    renderer->SetMesh(std::move(mesh));
}

}  // namespace content
