#include "content/ground_look.h"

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

}  // namespace content
