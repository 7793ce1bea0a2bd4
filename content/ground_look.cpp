/*
 * Restyles a ground in two places: OnEnable changes the renderer's material, and OnStart rewrites
 * the vertex colours in the mesh.
 */
#include "content/ground_look.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_library.h"

namespace content {

void GroundLook::OnEnable() {
    eng::MeshRenderer* renderer = ground.get();
    if (!renderer) {
        log().Error("GroundLook on {}: \"ground\" names no MeshRenderer", gameObject().Path());
        return;
    }
    eng::Material& material = renderer->material();
    // Set before the texture lookup, so the tint applies even when the texture is empty or not
    // found.
    material.color = color;
    if (texture.empty()) return;
    auto* library = engine().Get<eng::RenderLibrary>();
    auto found = library ? library->GetTexture(engine(), texture) : nullptr;
    if (!found) {
        log().Error("GroundLook on {}: no texture named \"{}\"{}", gameObject().Path(), texture,
                    library ? " (known: " + library->TextureNames() + ")" : "");
        return;
    }
    material.texture = std::move(found);
}

// The result overwrites its own source, so a second pass would compound: 0.3 would act as 0.09.
void GroundLook::OnStart() {
    eng::MeshRenderer* renderer = ground.get();
    if (!renderer || paintSaturation >= 1 || !renderer->sharedMesh()) return;
    eng::Mesh& mesh = renderer->mesh();
    std::vector<eng::Color> colors = mesh.colors();
    const float keep = std::clamp(paintSaturation, 0.0f, 1.0f);
    for (eng::Color& c : colors) {
        // With keep = 0.3, the colour (0.2, 0.6, 0.2) has grey 0.436 and becomes about (0.365,
        // 0.485, 0.365).
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = {grey + (c.r - grey) * keep, grey + (c.g - grey) * keep, grey + (c.b - grey) * keep, c.a};
    }
    mesh.SetColors(colors);
}

}  // namespace content
