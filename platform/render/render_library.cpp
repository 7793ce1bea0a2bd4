/*
 * Turns recipe names into shared meshes and textures, looking in the engine's asset cache before
 * building. BuildAhead copies chosen texture recipes into an AheadQueue and starts a worker on
 * them. GetTexture then tries the cache, the queue and the plain recipe in that order. Worker and
 * callers share the queue under its mutex, but run the recipes with the mutex released, so a slow
 * texture does not block the others.
 */
#include "platform/render/render_library.h"

#include <condition_variable>
#include <mutex>

#include "platform/core/engine.h"

namespace eng {

// Whoever moves an entry from Waiting to Building, under the mutex, is the one that makes it; the
// other side skips it or waits for Built. Entries are added only before the worker starts, so
// pointers to them stay valid while the mutex is released.
struct RenderLibrary::AheadQueue {
    enum class State { Waiting, Building, Built };
    struct Entry {
        std::string name;
        TextureRecipe recipe;
        State state = State::Waiting;
        std::shared_ptr<Texture> texture;
    };
    std::mutex mutex;
    std::condition_variable built;
    std::vector<Entry> entries;  // in the order they are made
    bool stop = false;

    /// The worker: makes the waiting entries one after the other until none is left or it is stopped.
    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            // The search starts from the front each time, because callers may have taken entries
            // out of turn in the meantime.
            Entry* next = nullptr;
            for (Entry& e : entries)
                if (e.state == State::Waiting) {
                    next = &e;
                    break;
                }
            if (!next || stop) return;
            next->state = State::Building;
            TextureRecipe recipe = next->recipe;  // entries do not move while the worker runs
            lock.unlock();
            std::shared_ptr<Texture> texture = recipe();
            lock.lock();
            next->texture = std::move(texture);
            next->state = State::Built;
            // Callers waiting for different entries share this one condition, so all are woken and
            // each checks its own entry.
            built.notify_all();
        }
    }
};

RenderLibrary::RenderLibrary() = default;

// The lock is released before the join, since the worker needs the mutex to finish. A texture
// being made is completed first, and the join must come before the queue is freed because the
// worker holds a plain pointer to it.
RenderLibrary::~RenderLibrary() {
    if (ahead_) {
        std::lock_guard lock(ahead_->mutex);
        ahead_->stop = true;
    }
    if (aheadWorker_.joinable()) aheadWorker_.join();
}

// A second call does nothing, and names without a recipe are left out. The queue keeps copies of
// the recipes, so a later AddTexture or UsePlainTextures does not change what it makes.
void RenderLibrary::BuildAhead(const std::vector<std::string>& names) {
    if (ahead_) return;
    ahead_ = std::make_unique<AheadQueue>();
    for (const std::string& name : names)
        if (auto it = textures_.find(name); it != textures_.end()) ahead_->entries.push_back({name, it->second, AheadQueue::State::Waiting, nullptr});
#ifndef __EMSCRIPTEN__  // the browser build has no threads: each is made when first asked for
    if (!ahead_->entries.empty()) aheadWorker_ = std::thread([queue = ahead_.get()] { queue->Work(); });
#endif
}

std::shared_ptr<Texture> RenderLibrary::TakeBuiltAhead(std::string_view name) const {
    if (!ahead_) return nullptr;
    std::unique_lock lock(ahead_->mutex);
    auto& entries = ahead_->entries;
    AheadQueue::Entry* e = nullptr;
    // An entry whose recipe is null has been handed out already and no longer counts. If a name
    // was queued twice, the last one not yet taken is used.
    for (AheadQueue::Entry& x : entries)
        if (x.name == name && x.recipe) e = &x;
    if (!e) return nullptr;
    if (e->state == AheadQueue::State::Waiting) {  // not its turn yet: made here, the worker skips it
        e->state = AheadQueue::State::Building;
        TextureRecipe recipe = e->recipe;
        lock.unlock();
        std::shared_ptr<Texture> texture = recipe();
        lock.lock();
        e->texture = std::move(texture);
        e->state = AheadQueue::State::Built;
    }
    // Returns at once when the texture was ready or was made just above; otherwise it sleeps until
    // the worker has finished this entry.
    ahead_->built.wait(lock, [e] { return e->state == AheadQueue::State::Built; });
    e->recipe = nullptr;  // taken: from now on the asset cache keeps it, or the recipe makes it again
    return std::move(e->texture);
}

namespace {
// The prefix keeps a mesh and a texture of the same name apart in the cache. A recipe that returns
// null is not cached, so it runs again on the next request.
template <class T, class Map>
std::shared_ptr<T> GetOrBuild(Engine& engine, const Map& recipes, std::string_view prefix, std::string_view name) {
    std::string key = std::string(prefix) + std::string(name);
    if (auto kept = engine.assets().Get<T>(key)) return kept;
    auto it = recipes.find(name);
    if (it == recipes.end()) return nullptr;
    std::shared_ptr<T> built = it->second();
    if (built) engine.assets().Put(key, built);
    return built;
}

// The maps are sorted by name, so the list comes out in alphabetical order.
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
    if (ahead_) {
        std::string key = "texture:" + std::string(name);
        if (auto kept = engine.assets().Get<Texture>(key)) return kept;
        // Null, from a name not queued, already taken or built to nothing, falls through to the
        // ordinary recipe.
        if (auto made = TakeBuiltAhead(name)) {
            engine.assets().Put(key, made);
            return made;
        }
    }
    return GetOrBuild<Texture>(engine, textures_, "texture:", name);
}

// Only the recipes are replaced: the names stay known, and textures already in the asset cache
// stay as they are.
void RenderLibrary::UsePlainTextures() {
    for (auto& [name, recipe] : textures_) {
        recipe = [] {
            auto texel = std::make_shared<Texture>(1, 1);
            texel->SetPixel(0, 0, Color{1, 1, 1, 1});
            return texel;
        };
    }
}

std::string RenderLibrary::MeshNames() const { return JoinNames(meshes_); }
std::string RenderLibrary::TextureNames() const { return JoinNames(textures_); }

}  // namespace eng
