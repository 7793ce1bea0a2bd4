// The engine: one scene of objects, its components, time, routines and scenes.
//
// Tests make an Engine, register component classes, build objects and call Tick
// with fixed frame times; the program does the same from its main loop. Nothing
// here is global: two engines in one process do not see each other.
//
// Frame order of Tick():
//   1. subsystems' BeginFrame (input)
//   2. OnStart of components not yet started, so a scene is set up before its bodies move
//   3. fixed steps of Time::fixedDeltaTime: OnFixedUpdate, subsystems' FixedStep (physics,
//      contacts, triggers), routines waiting for a fixed step
//   4. OnStart of components the fixed steps added, then OnUpdate
//   5. routines and scheduled calls that are due
//   6. OnLateUpdate
//   7. subsystems' Render
//   8. BeforeGui, components' OnGui, AfterGui (widgets)
//   9. end-of-frame routines, subsystems' EndFrame
//  10. destructions requested this frame (and delayed ones now due)
//  11. a pending scene load
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

namespace eng {

class LevelData;
struct LoadError;

/// Progress of a scene load started with LoadSceneAsync.
struct SceneLoad {
    std::string scene;
    float progress = 0;   ///< 0..1; 0.9 once everything is read, 1 when the scene is active
    bool isDone = false;
    bool failed = false;  ///< the scene was not in the build list or its file could not be read
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Logger& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Registry& registry() { return registry_; }
    AssetCache& assets() { return assets_; }
    ObjectTable& objects() { return objects_; }

    // [SECTION] Frame
    /// Runs one frame of `realDeltaSeconds` real time (scaled by the time scale for game time).
    void Tick(float realDeltaSeconds);

    // [SECTION] Objects
    /// A new active object at the top level or under `parent`.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Deep copy of `original` (a scene object or a template); references inside the copied tree
    /// point into the copy. Placed at the top level unless a parent is given.
    GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
    GameObject* Instantiate(GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    /// Destroys at the end of this frame, or `delay` seconds of game time later. Children go too.
    void Destroy(GameObject* object, float delay = 0);
    /// Removes one component at the end of this frame.
    void Destroy(Behaviour* component);
    /// Keeps a top-level object (moved to the top level if needed) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    /// Stops calling one moment of a component in the scene, for a component that finds it has
    /// nothing to do then (a particle emitter that nothing draws). It lasts while the component
    /// stays in the scene; skipped moments must be ones it could still be called in harmlessly.
    void SkipMoment(Behaviour& component, Moment moment);

    /// First active object with that name anywhere in the scene, or with that path ("A/B/C").
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // [SECTION] Templates and scenes
    /// Level data to load scenes from (the build list and templates). Builds every template.
    /// Errors are logged and returned; loading goes on past them.
    std::vector<LoadError> UseLevelData(std::shared_ptr<LevelData> data);
    LevelData* levelData() const { return levelData_.get(); }
    GameObject* FindTemplate(std::string_view name) const;
    void AddTemplate(std::unique_ptr<GameObject> root);
    const std::vector<std::unique_ptr<GameObject>>& templates() const { return templates_; }

    /// Replaces the scene at the end of this frame. False (and a log line) if the scene is unknown.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    /// Loads over the next frames, reporting progress; the new scene replaces the old one when done.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    /// Loads a scene file now (the engine must not be inside Tick); returns the errors found.
    std::vector<LoadError> LoadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    /// Level-data errors met so far by UseLevelData and the scene loads (each was logged).
    size_t loadErrorCount() const { return loadErrorCount_; }
    int sceneIndex() const { return sceneIndex_; }

    /// Drops shared assets nothing uses any more; logs and returns how many.
    int ReleaseUnusedAssets();

    // [SECTION] Subsystems
    /// Installs a subsystem; Get<T> finds it by the type it was added as (a second one of a type
    /// takes over the look-up).
    template <class T>
    T* AddSubsystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        IndexSubsystem(&TypeTag<T>, raw);
        subsystems_.push_back(std::move(s));
        return raw;
    }
    /// Components ask for modules many times a frame: a short scan of type tags, no name compares.
    template <class T>
    T* Get() const {
        for (const auto& [tag, s] : subsystemIndex_)
            if (tag == &TypeTag<T>) return static_cast<T*>(s);
        return nullptr;
    }

    // [SECTION] Random numbers (seeded; one stream per engine)
    void Seed(uint32_t seed) { rng_.seed(seed); }
    int RandomRange(int low, int highExclusive);   ///< uniform in [low, high); low when high <= low
    float RandomRange(float low, float high);      ///< uniform in [low, high]
    std::mt19937& rng() { return rng_; }

    // [SECTION] Quitting
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// For a process about to leave without destroying the engine: every object's destruction
    /// moments run, as the destructor would run them, but nothing is freed. Tick no more after it.
    void RunExitMoments();

    // Used by Behaviour and GameObject; not for game code.
    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(const Behaviour& owner);
    void ScheduleCall(Behaviour& owner, std::string_view operation, float delay, float rate);
    bool IsScheduled(const Behaviour& owner, std::string_view operation) const;
    void CancelCalls(const Behaviour& owner, std::string_view operation);  // empty: all
    void ComponentAttached(Behaviour& b);
    void SetComponentEnabled(Behaviour& b, bool on);
    void SetObjectActive(GameObject& o, bool on);
    void Reparent(GameObject& o, GameObject* newParent);
    /// Places a built tree in the scene and runs the moments of what is active.
    void AddToScene(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    /// Places a built tree in the scene without running any moment yet (see ActivateTree).
    void AttachDetached(std::unique_ptr<GameObject> root, GameObject* parent = nullptr) { Attach(std::move(root), parent); }
    /// Deep copy of a tree that is not placed anywhere yet, references remapped into the copy.
    std::unique_ptr<GameObject> CloneDetached(GameObject& original);
    /// Runs OnCreate/OnEnable for the active part of a tree that just entered the scene.
    void ActivateTree(GameObject& root);
    /// The same for several trees at once (a scene): every object is active before the first moment runs.
    void ActivateTrees(std::span<GameObject* const> roots);

private:
    struct RoutineEntry {
        const Behaviour* owner = nullptr;
        Routine::Handle handle;
        RoutineEntry* parent = nullptr;        // the routine waiting for this one to end
        RoutineEntry* waitingFor = nullptr;    // the child this one waits for
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        int64_t wakeFrame = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    struct ScheduledCall {
        Ref<Behaviour> owner;
        const Behaviour* ownerPtr = nullptr;
        std::string operation;
        double dueTime = 0;
        float rate = -1;  // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    void IndexSubsystem(const void* tag, Subsystem* s);
    /// A change in o's tree: o and its ancestors get a fresh tree stamp.
    void NoteTreeChange(GameObject* o);
    void RunPendingStarts();
    void ForEachLiveBehaviour(Moment which, void (Behaviour::*moment)());
    void ListBehaviour(Behaviour& b);
    void UnlistBehaviour(Behaviour& b);
    void UnlistBehaviour(Behaviour& b, size_t moment);
    /// Copies whether b is started and enabled to its places in the moment lists.
    void NoteLive(const Behaviour& b);
    void SetLive(size_t moment, size_t index, bool live);
    void ResumeRoutines(WaitKind phase);
    void Step(RoutineEntry* e);
    void Finish(RoutineEntry& e);
    void SweepRoutines();
    void RunScheduledCalls();
    void ProcessDestructions();
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Behaviour& b);
    void CallDestroyMoments(GameObject& o);
    void Unregister(GameObject& o);
    void PropagateActive(GameObject& o, bool parentActive);
    void MarkActive(GameObject& o, bool parentActive, std::vector<GameObject*>& turnedOn,
                    std::vector<GameObject*>& turnedOff);
    void RunActivationMoments(const std::vector<GameObject*>& turnedOn, const std::vector<GameObject*>& turnedOff);
    void MarkInScene(GameObject& o);
    void Attach(std::unique_ptr<GameObject> root, GameObject* parent);
    /// Copies the objects and makes blank components; `map` gets every pair, `components` the components' pairs.
    std::unique_ptr<GameObject> CloneTree(GameObject& source, std::vector<std::pair<Object*, Object*>>& map,
                                          std::vector<std::pair<Behaviour*, Behaviour*>>& components);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void DeactivateRoutinesOf(const GameObject& o);
    void CompactBehaviours();
    bool BeginSceneLoad(int index, std::shared_ptr<SceneLoad> op);
    void FinishSceneLoad();
    void UnloadScene();
    void LogLoadErrors(const std::vector<LoadError>& errors);

    Logger log_;
    Time time_;
    Registry registry_;
    AssetCache assets_;
    ObjectTable objects_;
    std::mt19937 rng_{12345};

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::map<std::string, GameObject*, std::less<>> templateIndex_;

    // Per moment, the components in the scene whose class overrides it, in creation order, and
    // beside them one bit each (64 to a word) for whether it is started and enabled: most listed
    // components sit on inactive objects, and a frame skips them without reaching into each one.
    std::array<std::vector<Behaviour*>, kMomentCount> momentLists_;
    std::array<std::vector<uint64_t>, kMomentCount> momentLive_;
    bool behavioursDirty_ = false;            // some entries are null and need compacting
    std::array<size_t, kMomentCount> firstHole_ = [] {  // per moment, the first null entry
        std::array<size_t, kMomentCount> none;
        none.fill(static_cast<size_t>(-1));
        return none;
    }();
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> startBatch_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<ScheduledCall> calls_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Behaviour>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::pair<const void*, Subsystem*>> subsystemIndex_;  // keyed by TypeTag

    std::shared_ptr<LevelData> levelData_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    int pendingSceneIndex_ = -1;
    std::shared_ptr<SceneLoad> pendingLoad_;
    int asyncStage_ = 0;
    double fixedAccumulator_ = 0;
    bool inTick_ = false;
    bool quitRequested_ = false;
    size_t loadErrorCount_ = 0;
    uint64_t lastTreeStamp_ = 0;
};

}  // namespace eng
