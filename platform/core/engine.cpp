/*
 * Drives the frame loop and the life of game objects, their components, coroutines and timed
 * calls. Tick is the hub: it advances the clocks, runs queued starts and fixed steps, walks the
 * per-moment component lists, resumes routines, and leaves destruction and list clean-up to the
 * end of the frame. Objects enter the scene in two stages, first linked and listed, then
 * activated, so that component callbacks see a finished tree. Callbacks may add, disable or
 * destroy things at nearly any point, so removal is mostly done by marking or nulling an entry and
 * erasing it once the frame's walks are over.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <typeinfo>

#include "platform/core/level_data.h"
#include "platform/core/random.h"

namespace eng {

// Frame times arrive as floats, so n frames of one step may add up a hair short of n steps:
// waits, scheduled calls and delayed destructions are due within a microsecond.
constexpr double kDueSlack = 1e-6;

// [SECTION] Construction

Engine::Engine() = default;

// Destroy moments run first, while objects, templates and subsystems all still exist. Subsystems
// are cleared last, so they outlive the objects.
Engine::~Engine() {
    RunExitMoments();
    roots_.clear();
    templates_.clear();
    subsystems_.clear();
}

// The coroutine frames go before the OnDestroy calls, and the list is emptied with them, so the
// StopRoutines calls made by CallDestroyMoments meet no destroyed handle.
void Engine::RunExitMoments() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    for (auto& r : roots_) CallDestroyMoments(*r);
}

// One entry is kept per tag: registering a second subsystem under the same tag replaces the
// pointer in place.
void Engine::IndexSubsystem(const void* tag, Subsystem* s) {
    for (auto& entry : subsystemIndex_)
        if (entry.first == tag) {
            entry.second = s;
            return;
        }
    subsystemIndex_.emplace_back(tag, s);
}

// Gives the object and its ancestors one fresh number. Comparing an object's stamp with a
// remembered one therefore tells whether something in its subtree changed, without walking down. A
// null object only advances the counter.
void Engine::NoteTreeChange(GameObject* o) {
    const uint64_t stamp = ++lastTreeStamp_;
    for (; o; o = o->parent_) o->treeStamp_ = stamp;
}

// [SECTION] Frame

void Engine::Tick(float realDeltaSeconds) {
    // Step reads this flag to work out which frame a next-frame wait refers to.
    inTick_ = true;
    float real = std::max(0.0f, realDeltaSeconds);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // The cap comes before the scale: with a maximum of 0.1, a real delta of 0.5 and a scale of 2,
    // the frame advances by 0.2, while unscaledTime still takes the full 0.5.
    float frameDelta = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = frameDelta;
    time_.time += frameDelta;

    for (auto& s : subsystems_) s->BeginFrame(*this);

    // What a scene load or the last frame added starts before the physics steps: a body must not
    // fall for a long frame's worth of steps before its components (wheels, say) have set it up.
    RunPendingStarts();
    // Unused time carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 for the next frame. The small tolerance below lets a sum a hair short of a step count
    // as one, so the remainder can be slightly negative. A step of zero would never drain the
    // accumulator, hence the check for a positive one.
    fixedAccumulator_ += frameDelta;
    const double step = time_.fixedDeltaTime;
    while (step > 0 && fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Code called during a step reads the step length as its deltaTime; the frame's own value
        // is put back after each step, before the per-frame moments run.
        time_.deltaTime = time_.fixedDeltaTime;
        ForEachLiveBehaviour(Moment::FixedUpdate, &Behaviour::OnFixedUpdate);
        for (auto& s : subsystems_) s->FixedStep(*this, time_.fixedDeltaTime);
        ResumeRoutines(WaitKind::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    RunPendingStarts();  // the ones the physics steps added
    ForEachLiveBehaviour(Moment::Update, &Behaviour::OnUpdate);
    // This phase also wakes routines that wait for seconds, so they continue after OnUpdate and
    // before OnLateUpdate.
    ResumeRoutines(WaitKind::NextFrame);
    RunScheduledCalls();
    ForEachLiveBehaviour(Moment::LateUpdate, &Behaviour::OnLateUpdate);

    for (auto& s : subsystems_) s->Render(*this);
    for (auto& s : subsystems_) s->BeforeGui(*this);
    ForEachLiveBehaviour(Moment::Gui, &Behaviour::OnGui);
    for (auto& s : subsystems_) s->AfterGui(*this);

    ResumeRoutines(WaitKind::EndOfFrame);
    for (auto& s : subsystems_) s->EndFrame(*this);

    // The order matters: destruction finishes routines and leaves null entries in the moment
    // lists, and the two calls after it remove those. No walk over the lists is under way here, so
    // entries may be freed and indices may move.
    ProcessDestructions();
    SweepRoutines();
    CompactBehaviours();
    ++time_.frameCount;
    inTick_ = false;

    // A requested scene change waits until the frame is complete, so no walk or callback of this
    // frame has its objects replaced underneath it. A negative index means that none was requested
    // by number.
    if (pendingLoad_ || pendingSceneIndex_ >= 0) FinishSceneLoad();
}

// Calls one moment on the components whose live bit is set, in list order. Unlisting clears the
// bit along with the pointer, so null entries are never called.
void Engine::ForEachLiveBehaviour(Moment which, void (Behaviour::*moment)()) {
    // Components added during the walk wait for the next frame; removed ones are null.
    // The live flags sit 64 to a word, so the walk jumps over the many components that are off.
    const std::vector<Behaviour*>& list = momentLists_[size_t(which)];
    const std::vector<uint64_t>& live = momentLive_[size_t(which)];
    const size_t n = list.size();
    for (size_t w = 0, words = (n + 63) / 64; w < words; ++w) {
        uint64_t pending = live[w];
        // Takes the lowest set bit each round, then keeps only the bits above it. Bit 63 needs its
        // own case because shifting a 64-bit value by 64 is undefined.
        while (pending) {
            const size_t bit = static_cast<size_t>(std::countr_zero(pending));
            const size_t i = w * 64 + bit;
            // The last word can gain bits during the walk. With 70 entries at the start, a
            // component added meanwhile gets index 70, which is bit 6 of the same second word, and
            // must not run yet.
            if (i >= n) break;
            (list[i]->*moment)();
            // the call may have switched later components on or off: read their flags again
            pending = bit == 63 ? 0 : live[w] & (~uint64_t(0) << (bit + 1));
        }
    }
}

// Index 70, for example, is word 1, bit 6. The word must already exist; ListBehaviour adds it.
void Engine::SetLive(size_t moment, size_t index, bool live) {
    uint64_t& word = momentLive_[moment][index / 64];
    const uint64_t mask = uint64_t(1) << (index % 64);
    word = live ? word | mask : word & ~mask;
}

// Recomputes the live bits from the two conditions they stand for: OnStart has been reached and
// the component is currently enabled. Call it after changing either flag, or the walks go on using
// the old state.
void Engine::NoteLive(const Behaviour& b) {
    const bool now = b.started_ && b.enableApplied_;
    // A component missing from a list holds the largest size_t as its index, which fails the size
    // test and is skipped.
    for (size_t m = 0; m < kMomentCount; ++m)
        if (b.listIndex_[m] < momentLists_[m].size() && momentLists_[m][b.listIndex_[m]] == &b)
            SetLive(m, b.listIndex_[m], now);
}

void Engine::ListBehaviour(Behaviour& b) {
    // A subclass that borrows its base's description may override moments the base does not.
    b.moments_ = b.describedExactly_ ? b.Class().moments : uint8_t((1u << kMomentCount) - 1);
    // Each moment has its own list, so a component remembers one index per moment. Moments its
    // class does not describe get no entry and cost the walks nothing.
    for (size_t m = 0; m < kMomentCount; ++m) {
        b.listIndex_[m] = static_cast<size_t>(-1);
        if (!(b.moments_ & (1u << m))) continue;
        const size_t index = momentLists_[m].size();
        b.listIndex_[m] = index;
        momentLists_[m].push_back(&b);
        // A new flag word is needed at indices 0, 64, 128 and so on, which keeps the word count at
        // (size + 63) / 64.
        if (index % 64 == 0) momentLive_[m].push_back(0);
        SetLive(m, index, b.started_ && b.enableApplied_);
    }
}

void Engine::UnlistBehaviour(Behaviour& b) {
    for (size_t m = 0; m < kMomentCount; ++m) UnlistBehaviour(b, m);
}

// Nulls the entry instead of erasing it, so a walk in progress and the indices stored in other
// components stay valid. The lowest hole is remembered so that CompactBehaviours can start there.
void Engine::UnlistBehaviour(Behaviour& b, size_t moment) {
    std::vector<Behaviour*>& list = momentLists_[moment];
    const size_t index = b.listIndex_[moment];
    if (index < list.size() && list[index] == &b) {
        list[index] = nullptr;
        SetLive(moment, index, false);
        behavioursDirty_ = true;
        firstHole_[moment] = std::min(firstHole_[moment], index);
    }
    b.listIndex_[moment] = static_cast<size_t>(-1);
}

// Removes the component from one list and forgets its index, so later enabling or disabling does
// not bring the moment back.
void Engine::SkipMoment(Behaviour& component, Moment moment) { UnlistBehaviour(component, size_t(moment)); }

// Works in batches: the swap leaves pendingStarts_ free to take components enabled by an OnStart,
// and the outer loop starts those in the same call. References to components that are gone read
// null and are skipped.
void Engine::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        startBatch_.swap(pendingStarts_);
        for (auto& ref : startBatch_) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared before the checks, so that a component skipped for being disabled can be
            // queued again by Enable.
            b->startQueued_ = false;
            if (b->started_ || !b->enableApplied_) continue;  // disabled before its start: it starts when enabled
            b->started_ = true;
            NoteLive(*b);
            b->OnStart();
        }
        startBatch_.clear();
    }
}

// [SECTION] Objects

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    // The raw pointer is taken before ownership moves to the parent or to roots_. What the caller
    // gets back does not own the object.
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = o.get();
    AddToScene(std::move(o), parent);
    return raw;
}

// Lists components parent first, then children in order. They are listed but not live until they
// have been enabled and started.
void Engine::MarkInScene(GameObject& o) {
    o.inScene_ = true;
    for (auto& c : o.components_) ListBehaviour(*c);
    for (auto& ch : o.children_) MarkInScene(*ch);
}

// Links a tree into the scene without running a callback. Keeping this apart from activation lets
// Instantiate set the pose in between. A null parent makes the tree a root.
void Engine::Attach(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject& r = *root;
    MarkInScene(r);
    r.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
    r.transform_.MarkDirty();
    NoteTreeChange(&r);
}

void Engine::AddToScene(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject& r = *root;
    Attach(std::move(root), parent);
    ActivateTree(r);
}

void Engine::ActivateTree(GameObject& root) {
    GameObject* one = &root;
    ActivateTrees(std::span<GameObject* const>(&one, 1));
}

// Taking several roots at once lets them share one pair of lists, so the flags of every tree are
// set before the first callback of any.
void Engine::ActivateTrees(std::span<GameObject* const> roots) {
    // Flags first, moments second: while the first component is created, every object that is
    // becoming active is already active, so look-ups from OnCreate find objects placed later.
    std::vector<GameObject*> turnedOn, turnedOff;
    for (GameObject* r : roots) {
        // Comparing the list sizes before and after shows whether this root's tree changed, so
        // unaffected trees keep their stamp.
        const size_t before = turnedOn.size() + turnedOff.size();
        MarkActive(*r, r->parent_ ? r->parent_->activeInHierarchy_ : true, turnedOn, turnedOff);
        if (turnedOn.size() + turnedOff.size() != before) NoteTreeChange(r);
    }
    RunActivationMoments(turnedOn, turnedOff);
}

void Engine::PropagateActive(GameObject& o, bool parentActive) {
    std::vector<GameObject*> turnedOn, turnedOff;
    MarkActive(o, parentActive, turnedOn, turnedOff);
    if (!turnedOn.empty() || !turnedOff.empty()) NoteTreeChange(&o);
    RunActivationMoments(turnedOn, turnedOff);
}

// Collects objects parent first. An object's own activeSelf_ is left alone, so a child under a
// switched-off parent comes back by itself when the parent does, unless it was switched off in its
// own right.
void Engine::MarkActive(GameObject& o, bool parentActive, std::vector<GameObject*>& turnedOn,
                        std::vector<GameObject*>& turnedOff) {
    bool now = parentActive && o.activeSelf_ && o.inScene_ && !o.destroyRequested_;
    if (now == o.activeInHierarchy_) return;  // the subtree follows this object, so nothing changes below
    o.activeInHierarchy_ = now;
    (now ? turnedOn : turnedOff).push_back(&o);
    for (auto& child : o.children_) MarkActive(*child, now, turnedOn, turnedOff);
}

// Objects that went off are handled before those that came on. The loops go by index because a
// callback may add components to the same object; ComponentAttached has then already created and
// enabled the new one, and reaching it here changes nothing.
void Engine::RunActivationMoments(const std::vector<GameObject*>& turnedOn, const std::vector<GameObject*>& turnedOff) {
    for (GameObject* o : turnedOff) {
        if (o->activeInHierarchy_) continue;  // turned on again meanwhile
        for (size_t i = 0; i < o->components_.size(); ++i) Disable(*o->components_[i]);
        DeactivateRoutinesOf(*o);
    }
    for (GameObject* o : turnedOn) {
        // a moment may have switched this object off again (or asked to destroy it)
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
            Behaviour& c = *o->components_[i];
            if (!c.created_) {
                // Set before the call, so that switching the object off and on from inside
                // OnCreate cannot create the component twice.
                c.created_ = true;
                c.OnCreate();
            }
            if (c.enabled_ && o->activeInHierarchy_ && !c.destroyRequested_) Enable(c);
        }
    }
}

// enableApplied_ records what has really been carried out, which keeps OnEnable and OnDisable
// strictly alternating however often callers ask.
void Engine::Enable(Behaviour& b) {
    if (b.enableApplied_) return;
    b.enableApplied_ = true;
    NoteLive(b);
    NoteTreeChange(b.object_);
    b.OnEnable();
    // OnEnable may have disabled the component again, hence the second look. A component that has
    // already started is not queued, so OnStart runs once in its life and not on each enabling.
    if (!b.started_ && !b.startQueued_ && b.enableApplied_) {
        b.startQueued_ = true;
        pendingStarts_.emplace_back(&b);
    }
}

// The live bit is cleared before the callback, so a walk in progress passes over the component. A
// queued start is left in place, and RunPendingStarts skips it.
void Engine::Disable(Behaviour& b) {
    if (!b.enableApplied_) return;
    b.enableApplied_ = false;
    NoteLive(b);
    NoteTreeChange(b.object_);
    b.OnDisable();
}

void Engine::ComponentAttached(Behaviour& b) {
    GameObject& o = b.gameObject();
    if (!o.inScene_) return;  // template assets stay inert
    ListBehaviour(b);
    NoteTreeChange(&o);
    // On an inactive object nothing runs yet; OnCreate then comes from RunActivationMoments when
    // the object is first switched on.
    if (o.activeInHierarchy_) {
        b.created_ = true;
        b.OnCreate();
        if (b.enabled_ && o.activeInHierarchy_) Enable(b);
    }
}

// enabled_ is the wish and enableApplied_ the carried-out state. On an inactive object only the
// wish is stored, and activation reads it later.
void Engine::SetComponentEnabled(Behaviour& b, bool on) {
    if (b.enabled_ == on) return;
    b.enabled_ = on;
    GameObject& o = b.gameObject();
    if (!o.inScene_ || !o.activeInHierarchy_) return;
    if (on)
        Enable(b);
    else
        Disable(b);
}

void Engine::SetObjectActive(GameObject& o, bool on) {
    if (o.activeSelf_ == on) return;
    o.activeSelf_ = on;
    if (!o.inScene_) return;
    PropagateActive(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void Engine::Reparent(GameObject& o, GameObject* newParent) {
    if (newParent == o.parent_) return;
    // The walk begins at the new parent itself, so making an object its own parent is refused too.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == &o) return;  // would put an object under its own descendant
    auto& from = o.parent_ ? o.parent_->children_ : (o.inScene_ ? roots_ : templates_);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == &o; });
    if (it == from.end()) return;
    // Ownership is lifted out before the erase; erasing the entry while it still owned the object
    // would delete the whole subtree.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    // The old ancestors are stamped while parent_ still leads to them; the second call below
    // covers the new ones.
    NoteTreeChange(o.parent_);
    o.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    NoteTreeChange(&o);
    if (o.inScene_) PropagateActive(o, newParent ? newParent->activeInHierarchy_ : true);
}

// Builds a detached copy and records each source with its counterpart, components in both lists.
// Described fields are not copied here, because a field may refer to an object further down that
// has no copy yet.
std::unique_ptr<GameObject> Engine::CloneTree(GameObject& source, std::vector<std::pair<Object*, Object*>>& map,
                                              std::vector<std::pair<Behaviour*, Behaviour*>>& components) {
    auto copy = std::make_unique<GameObject>(*this, source.name_);
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_.localPosition_ = source.transform_.localPosition_;
    copy->transform_.localRotation_ = source.transform_.localRotation_;
    copy->transform_.localScale_ = source.transform_.localScale_;
    map.emplace_back(&source, copy.get());
    for (auto& c : source.components_) {
        const ClassInfo& info = c->Class();
        // A class without a factory cannot be copied. Its component is left out of the copy and of
        // the map, so references to it keep pointing at the original.
        if (!info.create) continue;
        std::unique_ptr<Behaviour> made = info.create();
        made->enabled_ = c->enabled_;
        made->object_ = copy.get();
        made->NoteDescription();
        objects_.Add(made.get());
        map.emplace_back(c.get(), made.get());
        components.emplace_back(c.get(), made.get());
        copy->components_.push_back(std::move(made));
    }
    for (auto& ch : source.children_) {
        auto childCopy = CloneTree(*ch, map, components);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

namespace {
// Sorts the caller's pairs in place and then looks them up by binary search, so the list must be
// complete before this is built and must outlive it.
class PairCloneMap : public CloneMap {
public:
    explicit PairCloneMap(std::vector<std::pair<Object*, Object*>>& pairs) : pairs_(pairs) {
        std::sort(pairs_.begin(), pairs_.end());
    }
    Object* Map(Object* source) const override {
        // The null second half makes the probe sort no later than the real pair for this source,
        // so the search lands on that pair if there is one.
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<Object*, Object*>(source, nullptr));
        // References inside the cloned tree move to the copies, others stay as they are: a field
        // naming a child gets the child's copy, while one naming an unrelated object still names
        // that object.
        return it != pairs_.end() && it->first == source ? it->second : source;
    }

private:
    std::vector<std::pair<Object*, Object*>>& pairs_;
};
}  // namespace

GameObject* Engine::Instantiate(GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    std::unique_ptr<GameObject> copy = CloneDetached(*original);  // keeps the original's local pose
    GameObject* raw = copy.get();
    Attach(std::move(copy), parent);
    ActivateTree(*raw);
    return raw;
}

// Two passes: first the whole tree is built, then the fields are copied through the finished map.
// The result belongs to the caller and has run no callbacks.
std::unique_ptr<GameObject> Engine::CloneDetached(GameObject& original) {
    std::vector<std::pair<Object*, Object*>> pairs;
    std::vector<std::pair<Behaviour*, Behaviour*>> components;
    std::unique_ptr<GameObject> copy = CloneTree(original, pairs, components);
    PairCloneMap map(pairs);
    for (auto& [from, to] : components)
        for (const FieldInfo& f : from->Class().fields) f.copy(*from, *to, map);
    return copy;
}

GameObject* Engine::Instantiate(GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
    if (!original) return nullptr;
    std::unique_ptr<GameObject> copy = CloneDetached(*original);
    GameObject* raw = copy.get();
    Attach(std::move(copy), parent);
    // Set after attaching and before activation, so OnCreate and OnEnable already see the final
    // pose.
    raw->transform_.SetPose(position, rotation);
    ActivateTree(*raw);
    return raw;
}

// Only queues the object; it stays usable until ProcessDestructions runs. A delay counts in scaled
// game time, so it stands still while timeScale is zero. A delayed request does not set
// destroyRequested_, so an immediate one can still overtake it.
void Engine::Destroy(GameObject* object, float delay) {
    if (!object || !object->inScene_ || object->destroyRequested_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({object, time_.time + delay});
        return;
    }
    object->destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Behaviour* component) {
    if (!component || component->destroyRequested_ || !component->gameObject().inScene_) return;
    component->destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->inScene_) return;
    // The persistent mark goes on a root, so a child is first moved out from under its parent.
    if (object->parent_) Reparent(*object, nullptr);
    object->persistent_ = true;
}

// Due delayed requests are turned into ordinary ones first, so they are carried out in this same
// pass.
void Engine::ProcessDestructions() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.time + kDueSlack >= delayedDestroys_[i].dueTime) {
            if (GameObject* o = delayedDestroys_[i].object.get()) Destroy(o);
            // The last entry fills the gap, which is why the index is not advanced: the moved
            // entry has yet to be checked.
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; those go in the same pass.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
        if (Behaviour* b = componentDestroyQueue_[i].get()) DestroyComponentNow(*b);
    componentDestroyQueue_.clear();
    // Looping by index with a fresh size each time allows OnDestroy to append to the queue.
    // References to objects already deleted with their parent read null.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) DestroyNow(*o);
    destroyQueue_.clear();
}

// Runs OnDisable, stops the routines and calls OnDestroy, for a parent before its children.
// Components that never got OnCreate get no OnDestroy, and clearing created_ first keeps it to one
// call.
void Engine::CallDestroyMoments(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& c = *o.components_[i];
        Disable(c);
        StopRoutines(c);
        if (c.created_) {
            c.created_ = false;
            c.OnDestroy();
        }
    }
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.children_.size(); ++i) CallDestroyMoments(*o.children_[i]);
}

// The moment lists hold plain pointers, so the whole subtree must be taken out of them before its
// memory goes.
void Engine::Unregister(GameObject& o) {
    for (auto& c : o.components_) UnlistBehaviour(*c);
    o.inScene_ = false;
    for (auto& ch : o.children_) Unregister(*ch);
}

// Callbacks come first, while the subtree is still linked and listed, then unlisting, then the
// erase that frees it. The parent is stamped before that erase because parent_ is read from the
// dying object.
void Engine::DestroyNow(GameObject& o) {
    CallDestroyMoments(o);
    Unregister(o);
    NoteTreeChange(o.parent_);
    auto& from = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == &o; });
    if (it != from.end()) from.erase(it);  // deletes the subtree
}

void Engine::DestroyComponentNow(Behaviour& b) {
    Disable(b);
    StopRoutines(b);
    if (b.created_) {
        b.created_ = false;
        b.OnDestroy();
    }
    UnlistBehaviour(b);
    auto& list = b.gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &b; });
    if (it == list.end()) return;
    NoteTreeChange(&b.gameObject());
    objects_.Remove(&b);  // refs to it read null from here on, not a freed component
    list.erase(it);
}

// Closes the holes while keeping call order. With A, null, B, null, C the first hole is 1: B moves
// from 2 to 1, C from 4 to 2, and the size becomes 3. It must not run during a walk, since it
// changes indices.
void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    for (size_t m = 0; m < kMomentCount; ++m) {
        // the entries before the first hole stay where they are
        std::vector<Behaviour*>& list = momentLists_[m];
        size_t w = std::min(firstHole_[m], list.size());
        firstHole_[m] = static_cast<size_t>(-1);
        for (size_t r = w; r < list.size(); ++r) {
            if (!list[r]) continue;
            // The bit is read before the old place is cleared, then written at the new one, so
            // flag and pointer move together and no set bit stays behind past the new end.
            const bool live = (momentLive_[m][r / 64] >> (r % 64)) & 1;
            SetLive(m, r, false);
            list[r]->listIndex_[m] = w;
            list[w] = list[r];
            SetLive(m, w++, live);
        }
        list.resize(w);
        momentLive_[m].resize((w + 63) / 64);
    }
    behavioursDirty_ = false;
}

// [SECTION] Finding

namespace {
// Returns the first match, testing an object before its children. An inactive object is skipped
// with everything below it.
template <class Pred>
GameObject* FindDepthFirst(const std::vector<std::unique_ptr<GameObject>>& list, const Pred& pred) {
    for (auto& o : list) {
        if (!o->activeInHierarchy()) continue;
        if (pred(*o)) return o.get();
        if (GameObject* f = FindDepthFirst(o->children(), pred)) return f;
    }
    return nullptr;
}
}  // namespace

// A plain name matches at any depth, while a path must begin at a root: for "A/B/C" each root
// called A is asked for "B/C". Roots sharing a name are tried in turn until one yields an active
// object.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos)
        return FindDepthFirst(roots_, [&](const GameObject& o) { return o.name() == nameOrPath; });
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(roots_, [&](const GameObject& o) { return o.tag() == tag; });
}

// The predicate answers false even on a match, which keeps the search going through the whole
// active tree. Matches are appended; out is not cleared.
void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    FindDepthFirst(roots_, [&](const GameObject& o) {
        if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
        return false;
    });
}

// [SECTION] Routines

void Engine::StartRoutine(Behaviour& owner, Routine routine) {
    // Release hands the coroutine over, so from here on each way out must either store the handle
    // or destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner.gameObject().activeInHierarchy()) {
        // as with a deactivated object: routines cannot run there
        log_.Warn("routine not started: object \"{}\" is inactive", owner.gameObject().name());
        h.destroy();
        return;
    }
    // Entries are allocated one by one so that their addresses hold when routines_ grows, as it
    // does if the routine starts others during its first step.
    auto e = std::make_unique<RoutineEntry>();
    e->owner = &owner;
    e->handle = h;
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    Step(raw);
}

// Runs a routine up to its next wait and moves along parent and child without recursion. A child
// that finishes without waiting hands control straight back to its parent within the same call.
void Engine::Step(RoutineEntry* e) {
    while (e) {
        // A routine can cause its own stop, for example by deactivating its object. Its frame
        // cannot be destroyed while it executes, so StopRoutines only sets stopRequested, which is
        // honoured once control returns here.
        e->running = true;
        e->handle.resume();
        e->running = false;
        auto& p = e->handle.promise();
        if (e->stopRequested) {
            Finish(*e);
            return;
        }
        if (p.done) {
            Finish(*e);
            RoutineEntry* parent = e->parent;
            e = (parent && !parent->finished && parent->waitingFor == e) ? parent : nullptr;
            if (e) e->waitingFor = nullptr;
            continue;
        }
        e->wait = p.wait;
        switch (p.wait) {
            case WaitKind::Seconds: e->wakeTime = time_.time + p.seconds; return;
            // frameCount goes up at the end of Tick. A wait begun during frame 7 is due in frame
            // 8; one begun between ticks already reads 8 and is due in that same coming frame.
            case WaitKind::NextFrame: e->wakeFrame = inTick_ ? time_.frameCount + 1 : time_.frameCount; return;
            case WaitKind::Child: {
                auto child = std::make_unique<RoutineEntry>();
                child->owner = e->owner;
                // The entry takes over the child's frame and the promise's pointer is cleared,
                // leaving one owner to destroy it. The parent is held back by waitingFor until the
                // child is done.
                child->handle = Routine::Handle::from_address(p.child);
                p.child = nullptr;
                child->parent = e;
                e->waitingFor = child.get();
                RoutineEntry* c = child.get();
                routines_.push_back(std::move(child));
                e = c;  // run the child up to its first wait
                continue;
            }
            default: return;
        }
    }
}

// Frees the coroutine but keeps the entry, since Step and ResumeRoutines may still hold pointers
// or indices to it. SweepRoutines erases it later.
void Engine::Finish(RoutineEntry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.finished = true;
}

void Engine::ResumeRoutines(WaitKind phase) {
    const size_t n = routines_.size();  // routines started during the walk wait for their next turn
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->finished || e->running || e->waitingFor) continue;
        bool due = false;
        switch (e->wait) {
            // Timed waits are looked at in this one phase, so such a routine wakes at most once
            // per frame, in the first frame whose time reaches wakeTime.
            case WaitKind::Seconds: due = phase == WaitKind::NextFrame && time_.time + kDueSlack >= e->wakeTime; break;
            case WaitKind::NextFrame: due = phase == WaitKind::NextFrame && time_.frameCount >= e->wakeFrame; break;
            case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame; break;
            case WaitKind::FixedStep: due = phase == WaitKind::FixedStep; break;
            default: break;
        }
        if (due) Step(e);
    }
}

void Engine::SweepRoutines() {
    for (auto& e : routines_)
        if (e->finished && e->parent && !e->parent->finished) e->parent = nullptr;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
}

// A child routine has the same owner as its parent, so a nested chain ends as a whole.
void Engine::StopRoutines(const Behaviour& owner) {
    for (auto& e : routines_) {
        if (e->owner != &owner || e->finished) continue;
        if (e->running)
            e->stopRequested = true;  // ends when it next waits
        else
            Finish(*e);
    }
}

// Routines are ended, not paused: switching the object on again does not continue them. Disabling
// a single component does not come through here and leaves its routines running.
void Engine::DeactivateRoutinesOf(const GameObject& o) {
    for (auto& c : o.components_) StopRoutines(*c);
}

// [SECTION] Scheduled calls

void Engine::ScheduleCall(Behaviour& owner, std::string_view operation, float delay, float rate) {
    auto [first, last] = owner.Class().FindReceivers(operation);
    if (first == last) {
        log_.Warn("{} has no operation \"{}\" to call later", owner.Class().name, operation);
        return;
    }
    // A negative rate means a single call, zero or more means repeating. The owner is stored
    // twice: the reference tells whether it still exists, the plain pointer serves for comparison.
    calls_.push_back({&owner, &owner, std::string(operation), time_.time + std::max(0.0f, delay), rate, false});
}

// An empty operation matches any scheduled call of the owner. The test of the reference keeps out
// entries whose owner is gone, even if a new component now has the same address.
bool Engine::IsScheduled(const Behaviour& owner, std::string_view operation) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerPtr == &owner && c.owner && (operation.empty() || c.operation == operation))
            return true;
    return false;
}

// Only marks the entries, because this may be called from inside RunScheduledCalls, where erasing
// would shift the indices being walked.
void Engine::CancelCalls(const Behaviour& owner, std::string_view operation) {
    for (auto& c : calls_)
        if (c.ownerPtr == &owner && (operation.empty() || c.operation == operation)) c.cancelled = true;
}

// Calls scheduled during the walk lie beyond n and wait for the next frame.
void Engine::RunScheduledCalls() {
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || time_.time + kDueSlack < calls_[i].dueTime) continue;
        Behaviour* owner = calls_[i].owner.get();
        if (!owner) {
            calls_[i].cancelled = true;
            continue;
        }
        auto [first, last] = owner->Class().FindReceivers(calls_[i].operation);
        // Rescheduled before the call, so the operation can cancel itself. The next time counts
        // from the old due time, which avoids drift: due at 1.0 with a rate of 0.5, a call run at
        // 1.6 is next due at 1.5 and runs again the following frame. A rate of zero still moves
        // forward by a minimum.
        if (calls_[i].rate >= 0)
            calls_[i].dueTime += std::max(calls_[i].rate, 1e-4f);
        else
            calls_[i].cancelled = true;
        for (const ReceiverInfo* r = first; r != last; ++r)
            if (r->param == ArgKind::None) {
                r->invoke(*owner, MessageArg::None());  // may schedule more: calls_ may grow, so no references kept
                break;
            }
    }
    std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled; });
}

// [SECTION] Random numbers

int Engine::RandomRange(int low, int highExclusive) { return UniformInt(rng_, low, highExclusive); }

// Both overloads draw from the same generator, so a call to one shifts the sequence the other
// sees.
float Engine::RandomRange(float low, float high) { return UniformFloat(rng_, low, high); }

// [SECTION] Assets

int AssetCache::ReleaseUnused() {
    int n = 0;
    for (auto it = assets_.begin(); it != assets_.end();) {
        // A count of one means that the cache is the sole holder. An asset still held elsewhere
        // stays and can be released by a later call.
        if (it->second.use_count() == 1) {
            it = assets_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

int Engine::ReleaseUnusedAssets() { return assets_.ReleaseUnused(); }

}  // namespace eng
