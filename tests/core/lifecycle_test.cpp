/*
 * Pins when the engine calls a component's moments: creation, enabling, start, the per-frame
 * passes and destruction. Most tests attach probes that write a line per call into a journal, tick
 * the engine by hand and compare the whole journal, so an extra call fails as surely as a missing
 * one. Others use small behaviours that destroy, find or switch objects from within a pass.
 * Clearing the journal between ticks separates the frame under test from the set-up before it.
 */
#include <gtest/gtest.h>

#include "tests/core/probe.h"

namespace {

using Lines = std::vector<std::string>;

// The first frame shows the full sequence; the second shows that create, enable and start are not
// repeated.
TEST(Lifecycle, MomentsRunInTheDocumentedOrder) {
    JournalScope scope;
    eng::Engine e;
    auto* o = e.CreateObject("A");
    o->AddComponent<Probe>();
    e.Tick(0.02f);
    EXPECT_EQ(scope.journal.lines, (Lines{"p:create", "p:enable", "p:start", "p:fixed", "p:update", "p:late", "p:gui"}))
        << "the start comes before the first fixed step";
    scope.journal.lines.clear();
    e.Tick(0.02f);
    EXPECT_EQ(scope.journal.lines, (Lines{"p:fixed", "p:update", "p:late", "p:gui"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivationOnly) {
    JournalScope scope;
    eng::Engine e;
    auto* parent = e.CreateObject("Parent");
    parent->SetActive(false);
    auto* child = e.CreateObject("Child", parent);
    // The child's own flag is still on. It counts as inactive because its parent is, so its
    // component is not even created.
    child->AddComponent<Probe>();
    e.Tick(0.02f);
    EXPECT_TRUE(scope.journal.lines.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Checked without a tick in between: create and enable run inside SetActive, while start waits
    // for the next frame.
    EXPECT_EQ(scope.journal.lines, (Lines{"p:create", "p:enable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    e.Tick(0.02f);
    // Going off and on before the first tick adds a disable and an enable, but neither a second
    // create nor an early start.
    EXPECT_EQ(scope.journal.lines,
              (Lines{"p:create", "p:enable", "p:disable", "p:enable", "p:start", "p:fixed", "p:update", "p:late", "p:gui"}))
        << "create and start happen once; enable and disable on every change";
}

TEST(Lifecycle, DisabledComponentStartsWhenEnabled) {
    JournalScope scope;
    eng::Engine e;
    auto* o = e.CreateObject("A");
    auto* p = o->AddComponent<Probe>();
    // The component was already created and enabled when it was added, so switching it off leaves
    // those two lines in the journal. Start is still owed and comes after the next enable.
    p->SetEnabled(false);
    e.Tick(0.02f);
    EXPECT_EQ(scope.journal.lines, (Lines{"p:create", "p:enable", "p:disable"}));
    scope.journal.lines.clear();
    p->SetEnabled(true);
    e.Tick(0.02f);
    EXPECT_EQ(scope.journal.lines, (Lines{"p:enable", "p:start", "p:fixed", "p:update", "p:late", "p:gui"}));
}

TEST(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    JournalScope scope;
    eng::Engine e;
    auto* parent = e.CreateObject("Parent");
    auto* child = e.CreateObject("Child", parent);
    child->AddComponent<Probe>();
    e.Tick(0.02f);
    eng::Ref<eng::GameObject> ref = child;

    // Marks the object for removal and leaves the tree as it is, so code running later in the same
    // frame can still use it.
    e.Destroy(child);
    EXPECT_EQ(parent->transform().childCount(), 1) << "still there until the frame ends";
    EXPECT_TRUE(ref);
    scope.journal.lines.clear();
    e.Tick(0.02f);
    // The doomed object gets one more complete frame, and its disable and destroy come after the
    // last pass.
    EXPECT_EQ(scope.journal.lines, (Lines{"p:fixed", "p:update", "p:late", "p:gui", "p:disable", "p:destroy"}));
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_FALSE(ref) << "a weak reference reads null after destruction";
}

TEST(Lifecycle, DestroyedComponentReadsNullAfterTheFrameAndItsObjectStays) {
    JournalScope scope;
    eng::Engine e;
    auto* o = e.CreateObject("O");
    auto* doomed = o->AddComponent<Probe>();
    doomed->label = "a";
    o->AddComponent<Probe>()->label = "b";
    e.Tick(0.02f);
    eng::Ref<Probe> ref = doomed;
    eng::Ref<eng::GameObject> owner = o;

    // Destroys one component of two; the object and the other probe must survive.
    e.Destroy(doomed);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    e.Tick(0.02f);
    EXPECT_FALSE(ref) << "a weak reference to a removed component reads null";
    EXPECT_EQ(ref.get(), nullptr);
    ASSERT_TRUE(owner);
    ASSERT_EQ(o->components().size(), 1u);
    // The cast relies on the remaining component being a Probe; the object's transform is not part
    // of this list, as the count of 1 shows.
    EXPECT_EQ(static_cast<Probe*>(o->components()[0].get())->label, "b");

    // A component made afterwards may reuse the slot; the old ref must not name it.
    auto* fresh = o->AddComponent<Probe>();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(eng::Ref<Probe>(fresh));
}

TEST(Lifecycle, ChildrenGoWithTheirParentAndDelayedDestroyWaitsGameTime) {
    eng::Engine e;
    auto* parent = e.CreateObject("Parent");
    eng::Ref<eng::GameObject> child = e.CreateObject("Child", parent);
    // The delay of 0.1 is used up as 0.05 in the first tick, nothing in the ten ticks at time
    // scale 0, and 0.06 in the last. The total of 0.11 passes the limit clearly, so rounding
    // cannot decide the outcome.
    e.Destroy(parent, 0.1f);
    e.Tick(0.05f);
    EXPECT_TRUE(child);
    e.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) e.Tick(0.05f);
    EXPECT_TRUE(child) << "the delay is game time";
    e.time().timeScale = 1;
    e.Tick(0.06f);
    EXPECT_FALSE(child);
    EXPECT_TRUE(e.roots().empty());
}

// Destroys its own object from inside its update. The counter lives in the test, because the
// component is gone by the time it is read.
struct SelfDestroyer : eng::Behaviour {
    ENG_COMPONENT(SelfDestroyer)
    int* updates = nullptr;
    void OnUpdate() override {
        ++*updates;
        engine().Destroy(&gameObject());
        engine().Destroy(&gameObject());  // twice is harmless
    }
};

TEST(Lifecycle, ObjectsDestroyedDuringTheirOwnUpdateAllFinishTheFrame) {
    eng::Engine e;
    int updates = 0;
    for (const char* name : {"A", "B", "C"}) e.CreateObject(name)->AddComponent<SelfDestroyer>()->updates = &updates;
    // All three must update although each removes itself during the pass, so a destruction may not
    // disturb the walk over the list. The second tick shows that none is called again.
    e.Tick(0.02f);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(e.roots().empty());
    e.Tick(0.02f);
    EXPECT_EQ(updates, 3);
}

}  // namespace

namespace {

// Searches in OnCreate, the earliest moment a component gets, so the result shows what is findable
// at that point.
struct Seeker : eng::Behaviour {
    ENG_COMPONENT(Seeker)
    eng::GameObject* found = nullptr;
    void OnCreate() override { found = engine().FindWithTag("Player"); }
};

TEST(Lifecycle, ObjectsOfASceneAreFindableFromTheFirstCreation) {
    eng::Engine e;
    auto manager = std::make_unique<eng::GameObject>(e, "GameManager");
    auto* seeker = manager->AddComponent<Seeker>();
    auto tank = std::make_unique<eng::GameObject>(e, "Tank");
    tank->SetTag("Player");
    eng::GameObject* tankRaw = tank.get();
    // The raw pointers must be taken before the moves below, which leave the unique pointers
    // empty.
    std::vector<eng::GameObject*> roots = {manager.get(), tank.get()};
    e.AttachDetached(std::move(manager));
    e.AttachDetached(std::move(tank));
    // The trees are activated together after all are attached. Activating them one by one would
    // let the seeker run its OnCreate while the tank was still inactive, and it would find
    // nothing.
    e.ActivateTrees(roots);
    EXPECT_EQ(seeker->found, tankRaw) << "the tank comes later in the scene but is active already";
}

}  // namespace

namespace {

// Components are walked per moment only where their class overrides it; these check that no
// override is missed, also where a subclass borrows its base's description.
struct Counter : eng::Behaviour {
    ENG_COMPONENT(Counter)
    Lines* seen = nullptr;
    void OnUpdate() override { seen->push_back("counter:update"); }
};
// Inherits its base's description but overrides more moments than the base does. If the engine
// took the list of moments from the description, the fixed step and the GUI call would be lost.
struct BorrowedDescription : Counter {  // no ENG_COMPONENT of its own
    void OnFixedUpdate() override { seen->push_back("borrowed:fixed"); }
    void OnGui() override { seen->push_back("borrowed:gui"); }
};

TEST(Lifecycle, EveryOverriddenMomentRunsAlsoInSubclassesWithoutTheirOwnDescription) {
    eng::Engine e;
    Lines seen;
    e.CreateObject("A")->AddComponent<Counter>()->seen = &seen;
    e.CreateObject("B")->AddComponent<BorrowedDescription>()->seen = &seen;
    e.Tick(0.02f);
    // A pass runs over all objects before the next begins. The update appears twice because the
    // subclass inherits it.
    EXPECT_EQ(seen, (Lines{"borrowed:fixed", "counter:update", "counter:update", "borrowed:gui"}));
}

/// Switches another component on or off in its frame tick.
class Switcher : public eng::Behaviour {
public:
    ENG_COMPONENT(Switcher)
    eng::Behaviour* other = nullptr;
    bool on = false;
    // Uses the pointer unchecked, so it has to be set before the first tick.
    void OnUpdate() override { other->SetEnabled(on); }
};

TEST(Lifecycle, AComponentSwitchedByAnEarlierOneInTheSamePassFollowsAtOnce) {
    JournalScope scope;
    eng::Engine e;
    auto* o = e.CreateObject("A");
    // Added before the probe, so its update comes first and takes effect before the probe's turn
    // in the same pass.
    auto* switcher = o->AddComponent<Switcher>();
    auto* p = o->AddComponent<Probe>();
    switcher->other = p;
    // The first tick runs with the probe on, so that its start is over and does not show up in the
    // journals below.
    switcher->on = true;
    e.Tick(0.02f);
    scope.journal.lines.clear();
    switcher->on = false;
    e.Tick(0.02f);
    EXPECT_EQ(scope.journal.lines, (Lines{"p:fixed", "p:disable"})) << "switched off before its turn: no frame tick";
    scope.journal.lines.clear();
    switcher->on = true;
    e.Tick(0.02f);
    // No fixed step here: that pass was over before the switcher ran.
    EXPECT_EQ(scope.journal.lines, (Lines{"p:enable", "p:update", "p:late", "p:gui"}))
        << "switched on again before its turn, started long ago: ticks in the same pass";
}

/// Notes its number each frame tick; the one numbered `switches` turns another component on or off.
class Numbered : public eng::Behaviour {
public:
    ENG_COMPONENT(Numbered)
    int number = 0;
    std::vector<int>* seen = nullptr;
    eng::Behaviour* other = nullptr;
    bool on = false;
    // Records its number first and switches afterwards, so the order in the list is the order of
    // the calls.
    void OnUpdate() override {
        seen->push_back(number);
        if (other) other->SetEnabled(on);
    }
};

TEST(Lifecycle, FrameTicksFollowCreationOrderOverManyComponentsSwitchedAndRemoved) {
    // far more components than fit one word of live flags, switched and removed at the word edges
    eng::Engine e;
    std::vector<int> seen;
    std::vector<Numbered*> all;
    for (int i = 0; i < 200; ++i) {
        auto* n = e.CreateObject("N" + std::to_string(i))->AddComponent<Numbered>();
        n->number = i;
        n->seen = &seen;
        all.push_back(n);
    }
    // With 64 flags to a word, 63 and 64 as well as 127 and 128 lie on either side of a boundary;
    // 1 and 199 are near the ends.
    for (int i : {1, 63, 64, 127, 128, 199}) all[size_t(i)]->SetEnabled(false);
    // Once the next tick is over, the pointers at 65 and 130 are dangling. The code below uses
    // those two positions as numbers only.
    e.Destroy(&all[65]->gameObject());
    e.Destroy(all[130]);
    e.Tick(0.02f);
    std::vector<int> expected;
    // 65 and 130 are still expected here, because a destroyed component finishes its frame; that
    // leaves 194 entries.
    for (int i = 0; i < 200; ++i)
        if (i != 1 && i != 63 && i != 64 && i != 127 && i != 128 && i != 199) expected.push_back(i);
    EXPECT_EQ(seen, expected) << "off and destroyed ones skipped (a destruction takes effect after the frame)";

    // after the removals (the lists are compacted), within one pass 0 turns 10 off and 70 turns
    // 100 back on, each in its own word of flags, all started long ago
    all[127]->SetEnabled(true);
    all[100]->SetEnabled(false);
    // Lets 127 get its start and 100 go quiet, so the pass measured next contains nothing but the
    // two switches.
    e.Tick(0.02f);
    all[0]->other = all[10];
    all[0]->on = false;
    all[70]->other = all[100];
    all[70]->on = true;
    seen.clear();
    e.Tick(0.02f);
    expected.clear();
    // 10 is missing because 0 runs before it, and 100 is present because 70 does. Eight numbers
    // are left out, so 192 remain.
    for (int i = 0; i < 200; ++i)
        if (i != 1 && i != 10 && i != 63 && i != 64 && i != 65 && i != 128 && i != 130 && i != 199)
            expected.push_back(i);
    EXPECT_EQ(seen, expected) << "10 off and 100 on at once, 127 back on, 65 and 130 gone";
}

TEST(Lifecycle, ASkippedMomentIsNoLongerCalledWhileTheOthersAndTheNeighboursGoOn) {
    JournalScope scope;
    eng::Engine e;
    auto* first = e.CreateObject("A")->AddComponent<Probe>();
    first->label = "a";
    auto* skipping = e.CreateObject("B")->AddComponent<Probe>();
    skipping->label = "b";
    e.CreateObject("C")->AddComponent<Probe>()->label = "c";
    e.Tick(0.02f);
    // Applies to this one component and this one moment: b keeps its other calls, and c keeps its
    // late update.
    e.SkipMoment(*skipping, eng::Moment::LateUpdate);
    e.Destroy(&first->gameObject());  // the lists are compacted after this frame
    // The first probe still runs in this frame and is removed at its end. The journal is cleared
    // afterwards, so the next tick shows whether the skip survived the shift of positions in the
    // lists.
    e.Tick(0.02f);
    scope.journal.lines.clear();
    e.Tick(0.02f);
    EXPECT_EQ(scope.journal.lines, (Lines{"b:fixed", "c:fixed", "b:update", "c:update", "c:late", "b:gui", "c:gui"}));
}

}  // namespace
