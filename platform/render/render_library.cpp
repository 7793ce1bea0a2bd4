/*
 * Turns names into shared meshes and textures: a lookup tries the engine's asset cache first, runs
 * the stored recipe on a miss and caches the result, with one template serving both kinds under
 * different key prefixes.
 */
#include "platform/render/render_library.h"

#include "platform/core/engine.h"

namespace eng {

namespace {
template <class T, class Map>
std::shared_ptr<T> GetOrBuild(Engine& engine, const Map& recipes, std::string_view prefix, std::string_view name) {
    std::string key = std::string(prefix) + std::string(name);
    if (auto kept = engine.assets().Get<T>(key)) return kept;
    auto it = recipes.find(name);
    if (it == recipes.end()) return nullptr;
    std::shared_ptr<T> built = it->second();
    // A recipe that returns null leaves nothing in the cache, so the next request for that name
    // runs it again.
    if (built) engine.assets().Put(key, built);
    return built;
}

template <class Map>
std::string JoinNames(const Map& m) {
    std::string out;
    for (auto& [name, recipe] : m) out += (out.empty() ? "" : ", ") + name;
    return out;
}
}  // namespace

std::shared_ptr<Mesh> RenderLibrary::GetMesh(Engine& engine, std::string_view name) const {
    return GetOrBuild<Mesh>(engine, meshes_, "mesh:", name);
}

std::shared_ptr<Texture> RenderLibrary::GetTexture(Engine& engine, std::string_view name) const {
    return GetOrBuild<Texture>(engine, textures_, "texture:", name);
}

// Replaces just the recipes present at this moment; one added later keeps its own, and a texture
// already cached stays as it is.
void RenderLibrary::UsePlainTextures() {
    for (auto& [name, recipe] : textures_) {
        recipe = [] {
            auto texel = std::make_shared<Texture>(1, 1);
            texel->SetPixel(0, 0, Color(1, 1, 1, 1));
            return texel;
        };
    }
}

std::string RenderLibrary::MeshNames() const { return JoinNames(meshes_); }
std::string RenderLibrary::TextureNames() const { return JoinNames(textures_); }

}  // namespace eng
