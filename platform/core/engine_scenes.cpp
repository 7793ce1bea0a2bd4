// Scenes and templates of the engine.
#include "platform/core/engine.h"
#include "platform/core/level_data.h"

namespace eng {

// Turns scene requests into loaded scenes and keeps the template roots, indexed by name. A request
// passes through BeginSceneLoad, which checks the build number and stores it in
// pendingSceneIndex_; FinishSceneLoad later takes it and has LoadSceneNow unload the old scene and
// build the new one. UseLevelData has to supply level data first, or requests are refused with a
// logged error. Build errors do not stop a load: they are logged and added to loadErrorCount_.
void Engine::LogLoadErrors(const std::vector<LoadError>& errors) {
    for (auto& e : errors) log_.Error("level data: {}", e.ToString());
    loadErrorCount_ += errors.size();
}

std::vector<LoadError> Engine::UseLevelData(std::shared_ptr<LevelData> data) {
    levelData_ = std::move(data);
    // Null data is accepted: later scene loads are then refused, while templates already stored
    // stay.
    if (!levelData_) return {};
    auto errors = BuildTemplates(*this, *levelData_);
    LogLoadErrors(errors);
    return errors;
}

GameObject* Engine::FindTemplate(std::string_view name) const {
    auto it = templateIndex_.find(name);
    return it == templateIndex_.end() ? nullptr : it->second;
}

void Engine::AddTemplate(std::unique_ptr<GameObject> root) {
    // The index holds a plain pointer, so it is taken before the move; templates_ owns the object.
    // With a duplicate name the index switches to the newer root and the older one stays owned but
    // is no longer found.
    templateIndex_[root->name()] = root.get();
    templates_.push_back(std::move(root));
}

bool Engine::BeginSceneLoad(int index, std::shared_ptr<SceneLoad> op) {
    if (!levelData_ || index < 0 || index >= static_cast<int>(levelData_->buildList().size())) {
        log_.Error("cannot load scene {}: it is not in the build list", index);
        // Setting isDone along with failed lets a caller that waits on isDone stop waiting.
        if (op) {
            op->failed = true;
            op->isDone = true;
        }
        return false;
    }
    pendingSceneIndex_ = index;
    pendingLoad_ = std::move(op);
    asyncStage_ = 0;
    // Only a plain load outside a tick finishes here. During a tick it stays pending, because
    // finishing destroys the objects of the current scene.
    if (!inTick_ && !pendingLoad_) FinishSceneLoad();
    return true;
}

bool Engine::LoadScene(std::string_view name) {
    int index = levelData_ ? levelData_->SceneIndex(name) : -1;
    if (index < 0) {
        log_.Error("cannot load scene \"{}\": it is not in the build list", name);
        return false;
    }
    return BeginSceneLoad(index, nullptr);
}

bool Engine::LoadScene(int buildIndex) { return BeginSceneLoad(buildIndex, nullptr); }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoad>();
    op->scene = std::string(name);
    int index = levelData_ ? levelData_->SceneIndex(name) : -1;
    if (index < 0) {
        log_.Error("cannot load scene \"{}\": it is not in the build list", name);
        op->failed = true;
        op->isDone = true;
        return op;
    }
    BeginSceneLoad(index, op);
    return op;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<SceneLoad>();
    // A bad number leaves op->scene empty, and BeginSceneLoad then marks op as failed.
    if (levelData_ && buildIndex >= 0 && buildIndex < static_cast<int>(levelData_->buildList().size()))
        op->scene = levelData_->buildList()[static_cast<size_t>(buildIndex)];
    BeginSceneLoad(buildIndex, op);
    return op;
}

std::vector<LoadError> Engine::LoadSceneNow(std::string_view name) {
    int index = levelData_ ? levelData_->SceneIndex(name) : -1;
    if (index < 0) {
        LoadError e{"", "", "", "", "scene \"" + std::string(name) + "\" is not in the build list"};
        log_.Error("{}", e.message);
        ++loadErrorCount_;
        return {e};
    }
    // Unloading comes before the name and index change, so code that runs during teardown still
    // sees the old scene's values.
    UnloadScene();
    sceneName_ = std::string(name);
    sceneIndex_ = index;
    fixedAccumulator_ = 0;
    auto errors = BuildScene(*this, *levelData_, name, true);
    LogLoadErrors(errors);
    log_.Info("scene \"{}\" loaded", name);
    return errors;
}

// An asynchronous load takes three calls: progress 0.5 after reading, 0.9 on the second, then the
// build. A plain load builds on the first call.
void Engine::FinishSceneLoad() {
    if (pendingLoad_) {
        // Spread over frames so a loading screen can show progress: read, then build.
        const std::string& name = levelData_->buildList()[static_cast<size_t>(pendingSceneIndex_)];
        if (asyncStage_ == 0) {
            std::vector<LoadError> errors;  // a file that fails is read and reported again when the scene is built
            levelData_->ReadScene(name, errors);
            pendingLoad_->progress = 0.5f;
            asyncStage_ = 1;
            return;
        }
        if (asyncStage_ == 1) {
            pendingLoad_->progress = 0.9f;
            asyncStage_ = 2;
            return;
        }
    }
    // The pending state is cleared before the build, so a load requested while the scene is being
    // built is not wiped out afterwards.
    int index = pendingSceneIndex_;
    auto op = std::move(pendingLoad_);
    pendingSceneIndex_ = -1;
    pendingLoad_.reset();
    LoadSceneNow(levelData_->buildList()[static_cast<size_t>(index)]);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void Engine::UnloadScene() {
    for (auto& s : subsystems_) s->SceneUnloading(*this);
    // Roots are collected first so that roots_ is not being iterated while objects are destroyed.
    // Only the root's flag counts: a persistent child goes with its root.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.push_back(r.get());
    for (GameObject* o : doomed) DestroyNow(*o);
    CompactBehaviours();
    SweepRoutines();
}

}  // namespace eng
