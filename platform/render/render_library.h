// Named meshes and textures that level data refers to ("box", "camo", ...).
//
// The library holds recipes; content/ adds them at start. A mesh or texture is built on
// first request and then kept in the engine's asset cache (keys "mesh:<name>" and
// "texture:<name>"), so every renderer that names it shares one copy and
// Engine::ReleaseUnusedAssets drops it once no renderer uses it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace eng {

class Engine;

class RenderLibrary : public Subsystem {
public:
    RenderLibrary();
    ~RenderLibrary() override;

    using MeshRecipe = std::function<std::shared_ptr<Mesh>()>;
    using TextureRecipe = std::function<std::shared_ptr<Texture>()>;

    void AddMesh(std::string name, MeshRecipe recipe) { meshes_[std::move(name)] = std::move(recipe); }
    void AddTexture(std::string name, TextureRecipe recipe) { textures_[std::move(name)] = std::move(recipe); }
    bool HasMesh(std::string_view name) const { return meshes_.find(name) != meshes_.end(); }
    bool HasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }

    /// The shared mesh of that name, or null when the library has no such recipe.
    std::shared_ptr<Mesh> GetMesh(Engine& engine, std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(Engine& engine, std::string_view name) const;

    /// For runs that draw nothing (headless, no GPU): every texture named so far is made as one
    /// plain white texel instead of by its recipe, so that no time goes into images nobody sees.
    void UsePlainTextures();

    /// Starts making these textures, in this order, on a thread of its own while the program does
    /// other work, so that each is ready when first asked for. One asked for before its turn is made
    /// by the caller; one being made is waited for. Call once, after the recipes are added.
    void BuildAhead(const std::vector<std::string>& names);

    /// The known names, comma separated (for error messages).
    std::string MeshNames() const;
    std::string TextureNames() const;

private:
    struct AheadQueue;
    /// The texture made ahead under that name (taking it out of the queue), or null when it is not
    /// in the queue.
    std::shared_ptr<Texture> TakeBuiltAhead(std::string_view name) const;

    std::map<std::string, MeshRecipe, std::less<>> meshes_;
    std::map<std::string, TextureRecipe, std::less<>> textures_;
    std::unique_ptr<AheadQueue> ahead_;
    std::thread aheadWorker_;
};

}  // namespace eng
