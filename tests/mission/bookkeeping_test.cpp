// The opening cut scene's timeline and the mission bookkeeping components.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "mission/cut_scene_animation.h"
#include "mission/mission_bookkeeping.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "platform/ui/sprite.h"
#include "tests/support/test_world.h"

namespace {

/// Notes in `order` the number of its object each time the object is activated.
class ActivationProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(ActivationProbe)
    static inline std::vector<int>* order = nullptr;
    int number = 0;
    // The list pointer is static and shared by every probe. It is null outside a running test, so
    // an activation at such a time is dropped instead of written through a dead pointer.
    void OnEnable() override {
        if (order) order->push_back(number);
    }
};

class BookkeepingTest : public ::testing::Test {
protected:
    // Publishes the address of this test's own list. The list is constructed before this body
    // runs, so its address is already valid here.
    BookkeepingTest() {
        prefs = world.AddPrefs(folder.path / "prefs.txt");
        ActivationProbe::order = &order;
    }
    // This body runs before the members are destroyed. Clearing the pointer here keeps a probe
    // that is enabled while the world goes down from writing to `order`, which is destroyed before
    // the world.
    ~BookkeepingTest() override { ActivationProbe::order = nullptr; }
    // The object exists as active until the last step, so its probe may already have noted an
    // activation during set-up. Tests that read `order` clear it after building their objects.
    eng::GameObject* Inactive(const char* name, int number = 0) {
        eng::GameObject* o = engine.CreateObject(name);
        o->AddComponent<ActivationProbe>()->number = number;
        o->SetActive(false);
        return o;
    }
    // Rounds to the nearest whole number of steps. Without the added 0.5, a quotient just under a
    // whole number, such as 147.99 for 2.96 s, would lose a frame.
    void Run(float seconds, float dt = 0.02f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine.Tick(dt);
    }

    test_support::TempFolder folder{"tb-bookkeeping"};  // outlives the engine and its store
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PrefsModule* prefs = nullptr;
    std::vector<int> order;
};

// [SECTION] Cut scene

class CutSceneTest : public BookkeepingTest {
protected:
    // The rig stays inactive while its fields are filled, so the cut scene comes to life with
    // cameras, black image and StartTime in place. The cameras are children of the rig, but the
    // black image is a separate top-level object, which is why its removal is checked on its own.
    CutSceneAnimation* MakeCutScene(float startTime, int cams = 3) {
        eng::GameObject* rig = engine.CreateObject("CutScene");
        rig->SetActive(false);
        auto* cut = rig->AddComponent<CutSceneAnimation>();
        for (int i = 0; i < cams; ++i) {
            eng::GameObject* cam = engine.CreateObject("Cam", rig);
            cams_.emplace_back(cam);
            cut->Cams.emplace_back(cam);
        }
        black = engine.CreateObject("Black");
        black->AddComponent<eng::Sprite>();
        cut->blackScreen = black;
        cut->StartTime = startTime;
        rig->SetActive(true);
        rigRef = rig;
        return cut;
    }
    // An object queued for destruction counts as gone, even if its reference can still be
    // followed.
    bool Live(size_t i) const { return cams_[i] && cams_[i]->activeSelf() && !cams_[i]->destroyRequested(); }

    // References instead of raw pointers, because the cut scene destroys cameras in the middle of
    // a test and the checks must see them become empty.
    std::vector<eng::Ref<eng::GameObject>> cams_;
    eng::GameObject* black = nullptr;
    eng::Ref<eng::GameObject> rigRef;
};

// The switches fall at about 3, 5 and 7 s: StartTime is 3 for the first camera and 2 for each one
// after it. The runs add up to 0.02, 2.98, 3.02, 3.62, 5.12 and 7.12 s, so each check lies clearly
// on one side of a switch.
TEST_F(CutSceneTest, ThreeCamerasThenTheCutSceneRemovesItself) {
    CutSceneAnimation* cut = MakeCutScene(3);
    eng::Ref<eng::GameObject> blackRef = black;
    Run(0.02f);
    EXPECT_TRUE(Live(0));
    EXPECT_FALSE(Live(1));
    EXPECT_FALSE(Live(2));
    Run(2.96f);  // 2.98 s in: still the first camera
    EXPECT_TRUE(Live(0));
    Run(0.04f);
    EXPECT_FALSE(cams_[0]);  // destroyed as it was left
    EXPECT_TRUE(Live(1));
    EXPECT_EQ(cut->counter, 1);
    EXPECT_NEAR(black->GetComponent<eng::Sprite>()->renderedAlpha(), 1, 0.1f);  // the fade from black begins
    Run(0.6f);
    EXPECT_NEAR(black->GetComponent<eng::Sprite>()->renderedAlpha(), 0, 1e-3f);
    Run(1.5f);
    EXPECT_TRUE(Live(2));
    EXPECT_FALSE(cams_[1]);
    Run(2.0f);
    EXPECT_FALSE(rigRef);  // the cut scene and the black image are gone, after three cameras
    EXPECT_FALSE(blackRef);
}

TEST_F(CutSceneTest, ALongFrameAdvancesOneCameraAndCarriesNothingOver) {
    CutSceneAnimation* cut = MakeCutScene(0, 5);
    engine.Tick(0.02f);  // a StartTime of 0 switches in the first frame
    EXPECT_EQ(cut->counter, 1);
    EXPECT_FLOAT_EQ(cut->StartTime, 2);
    // Raised above 5 so that the limit on a frame's length does not shorten the long ticks below.
    engine.time().maximumDeltaTime = 10;
    // With carry-over, the 3 s left after 2 - 5 would be taken off the next 2 s, giving -1.
    engine.Tick(5);  // 5 s in one frame: one switch, and StartTime is 2 again, not -1
    EXPECT_EQ(cut->counter, 2);
    EXPECT_FLOAT_EQ(cut->StartTime, 2);
    engine.Tick(5);
    EXPECT_FALSE(rigRef);
    EXPECT_FALSE(Live(3));  // entries beyond the third are never shown
}

// [SECTION] Bookkeeping

struct StatusCase {
    int saved;
    bool warzoneShown, leapordShown;
};

// Saved 0 shows the first object and 1 the second. For 2 the expected pair is the one the objects
// started with.
TEST_F(BookkeepingTest, MissionStatusShowsOneOfTwoOrLeavesBothAsTheyWere) {
    for (StatusCase c : {StatusCase{0, true, false}, StatusCase{1, false, true}, StatusCase{2, false, true}}) {
        SCOPED_TRACE(c.saved);
        // Stored before the component is created, so that it finds this round's value when it
        // starts.
        prefs->store().SetInt("MissionStatus", c.saved);
        eng::GameObject* warzone = Inactive("Warzone");
        eng::GameObject* leapord = engine.CreateObject("Leapord");  // as the scene set them: hidden, shown
        auto* status = engine.CreateObject("Status")->AddComponent<MissionStatus>();
        status->warzone = warzone;
        status->leapord = leapord;
        engine.Tick(0.02f);
        EXPECT_EQ(warzone->activeSelf(), c.warzoneShown);
        EXPECT_EQ(leapord->activeSelf(), c.leapordShown);
    }
}

TEST_F(BookkeepingTest, LockShowsOnlyWhenMission2IsOne) {
    // The absent case has to come first, because no later round removes the key again.
    for (int saved : {-1, 1, 2}) {  // -1: absent
        if (saved >= 0) prefs->store().SetInt("Mission2", saved);
        eng::GameObject* lock = engine.CreateObject("Lock");
        engine.CreateObject("Unlocking")->AddComponent<MissionUnlocking>()->ButtonLeopardLock = lock;
        engine.Tick(0.02f);
        EXPECT_EQ(lock->activeSelf(), saved == 1) << saved;
    }
}

// One component pays 3000 once, however often its panel is reopened: 5 becomes 3005. A second
// component pays for itself, giving 6005, so the limit belongs to the component and not to the
// saved data.
TEST_F(BookkeepingTest, RewardPaysOnItsFirstActivationOnly) {
    prefs->store().SetInt("Coins", 5);
    eng::GameObject* panel = engine.CreateObject("Panel");
    panel->AddComponent<Reward>();
    engine.Tick(0.02f);
    panel->SetActive(false);
    panel->SetActive(true);
    engine.Tick(0.02f);
    EXPECT_EQ(prefs->store().GetInt("Coins"), 3005);
    engine.CreateObject("Another")->AddComponent<Reward>();
    engine.Tick(0.02f);
    EXPECT_EQ(prefs->store().GetInt("Coins"), 6005);
}

TEST_F(BookkeepingTest, EnemySpawnNeverPicksEntryZeroFirstNorOneEntryTwiceInARow) {
    std::set<int> everActivated;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine.Seed(seed);
        order.clear();
        std::vector<eng::GameObject*> pool;
        auto* spawn = engine.CreateObject("Spawner")->AddComponent<EnemySpawn>();
        // Keeps the spawner from acting by itself, so the explicit call below is the one spawn of
        // this round.
        spawn->SetEnabled(false);
        for (int i = 0; i < 17; ++i) {
            pool.push_back(Inactive("Tank", i));
            spawn->Tanks.emplace_back(pool.back());
        }
        order.clear();
        spawn->spawnRandom();
        ASSERT_FALSE(order.empty());
        EXPECT_NE(order.front(), 0) << "seed " << seed;  // the first tank to come to life
        EXPECT_EQ(order.front(), spawn->picks[0]);
        // Only neighbours must differ, so an entry may return later. Picks that alternate between
        // two tanks are legal, which is why as few as two active tanks are accepted below.
        for (size_t i = 1; i < spawn->picks.size(); ++i) EXPECT_NE(spawn->picks[i], spawn->picks[i - 1]) << "seed " << seed;
        int active = 0;
        for (size_t i = 0; i < pool.size(); ++i) {
            // The comma operator puts both the count and the insertion under the condition.
            if (pool[i]->activeSelf()) ++active, everActivated.insert(static_cast<int>(i));
        }
        EXPECT_GE(active, 2);
        EXPECT_LE(active, 10);
        for (auto* t : pool) engine.Destroy(t);
        engine.Destroy(&spawn->gameObject());
        // Carries out the queued destructions, so the next seed starts without this round's tanks
        // and spawner.
        engine.Tick(0.02f);
    }
    // The pool has 17 tanks so that indices 15 and 16 exist and could be picked by mistake. The
    // set collects activations over all 60 seeds.
    EXPECT_EQ(everActivated.count(15), 0u);  // entries beyond index 14 are never activated
    EXPECT_EQ(everActivated.count(16), 0u);
    EXPECT_TRUE(everActivated.count(0) > 0);  // entry 0 can come later
}

TEST_F(BookkeepingTest, EnemySpawnWithAShortPoolSaysSoAndPicksAmongWhatThereIs) {
    auto* spawn = engine.CreateObject("Spawner")->AddComponent<EnemySpawn>();
    spawn->SetEnabled(false);
    std::vector<eng::GameObject*> pool;
    for (int i = 0; i < 4; ++i) {
        pool.push_back(Inactive("Tank", i));
        spawn->Tanks.emplace_back(pool.back());
    }
    spawn->spawnRandom();
    EXPECT_TRUE(engine.log().CapturedContains("Tanks holds 4 entries, 15 are needed"));
    // Four entries allow the indices 0 to 3; a pick drawn for the full fifteen would index past
    // the end of the list.
    for (int32_t pick : spawn->picks) {
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, 4);
    }
}

}  // namespace
