/*
 * Turns the names from level data into a mesh and a material at creation, and registers the
 * renderer with the render module while enabled. A mesh or material set by code beforehand is
 * kept. A name that cannot be found is logged and leaves the mesh null or the material without
 * texture.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"

namespace eng {

void MeshRenderer::OnCreate() {
    RenderLibrary* library = engine().Get<RenderLibrary>();
    if (!mesh_ && !meshName.empty()) {
        mesh_ = library ? library->GetMesh(engine(), meshName) : nullptr;
        if (!mesh_)
            log().Error("MeshRenderer on {}: no mesh named \"{}\"{}", gameObject().Path(), meshName,
                        library ? " in the render library (known: " + library->MeshNames() + ")" : " (no render library)");
    }
    if (!material_) BuildMaterial();
}

void MeshRenderer::OnEnable() {
    if (auto* m = engine().Get<RenderModule>()) m->Register(this);
}

void MeshRenderer::OnDisable() {
    if (auto* m = engine().Get<RenderModule>()) m->Unregister(this);
}

// Also gives an own mesh after a failed lookup, so the reference is valid until mesh_ is replaced.
Mesh& MeshRenderer::mesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return *mesh_;
}

// May run before OnCreate, which then keeps this material; settings changed afterwards no longer
// reach it.
Material& MeshRenderer::material() {
    if (!material_) BuildMaterial();
    return *material_;
}

void MeshRenderer::BuildMaterial() {
    AssetCache& cache = engine().assets();
    std::string key = "material:" + materialName;
    if (!materialName.empty()) {
        // Returns before this renderer's own colour, texture and other settings are read.
        if (auto shared = cache.Get<Material>(key)) {
            material_ = std::move(shared);
            return;
        }
    }
    auto m = std::make_shared<Material>();
    m->color = color;
    m->textureOffset = textureOffset;
    m->textureScale = textureScale;
    m->unlit = unlit;
    m->specular = specular;
    if (!textureName.empty()) {
        RenderLibrary* library = engine().Get<RenderLibrary>();
        m->texture = library ? library->GetTexture(engine(), textureName) : nullptr;
        if (!m->texture)
            log().Error("MeshRenderer on {}: no texture named \"{}\"{}", gameObject().Path(), textureName,
                        library ? " in the render library (known: " + library->TextureNames() + ")"
                                : " (no render library)");
    }
    // Must precede the move below, which empties m. Unnamed materials are not cached and so stay
    // private.
    if (!materialName.empty()) cache.Put(key, m);
    material_ = std::move(m);
}

}  // namespace eng
