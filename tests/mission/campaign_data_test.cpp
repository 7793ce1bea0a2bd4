// The ten missions of the shipped mission scene as level data: every per-mission list has the
// mission's entry, every enemy in a container can be destroyed, the enemy mixes differ, the
// briefing names the selected mission, every mission stands in its scenery variant, and the
// timed mission is cleared when its time runs out.
#include <set>

#include <fmt/format.h>

#include "app/enemy_kinds.h"
#include "content/ground_look.h"
#include "content/prop_scatter.h"
#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/ai_tank_heady_behaviour.h"
#include "enemies/bunker_behaviour.h"
#include "enemies/f16_health_behaviour.h"
#include "enemies/soldier_behaviour.h"
#include "frontend/scenery_components.h"
#include "mission/cut_scene_animation.h"
#include "mission/mission_briefing.h"
#include "mission/timed_mission.h"
#include "mission/timer_multi.h"
#include "mission/training_target.h"
#include "platform/kits/damage_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "scene_fixture.h"
#include "world/truck_driver.h"

using GlobalInfo::MainGameInfo;

namespace {

constexpr int32_t kMissions = 10;
// A zero-based index, like currentMission.
constexpr int32_t kTimedMission = 7;  // mission 8

// Loads the shipped mission scene for one chosen mission at a time and looks at the objects it
// brings up, so a failure here points at the scene data as often as at the code.
class CampaignData : public ShippedScenes {
protected:
    // The mission is selected after the reset and before the load, so the scene's objects come up
    // with the right index already in place.
    void LoadMission(int32_t index) {
        MainGameInfo::ResetForTests();
        MainGameInfo::currentMission = index;
        Load("MainMission");
    }

    /// How an enemy can be destroyed; empty when it cannot.
    std::string KillPath(eng::GameObject& enemy) {
        // The first match wins, and a component with no hit points left falls through to the next
        // check. An enemy whose only health component starts at zero therefore ends as not
        // destroyable.
        if (auto* t = enemy.GetComponent<AITankBodyBehaviour>(); t && t->health > 0) return "tank hit points";
        if (auto* b = enemy.GetComponent<BunkerBehaviour>(); b && b->health > 0) return "bunker hit points";
        if (auto* s = enemy.GetComponent<SoldierBehaviour>(); s && s->health > 0) return "soldier hit points";
        // The target may sit on a child of the enemy, unlike the other health components, which
        // are looked up on the enemy itself.
        if (auto* t = enemy.GetComponentInChildren<TrainingTarget>(); t && t->hitPoints > 0) return "target hit points";
        if (enemy.GetComponent<F16HealthBehaviour>()) return "jet: any hit";
        if (auto* d = enemy.GetComponent<eng::DamageManager>(); d && d->HP > 0) return "DamageManager";
        // A truck counts only if some object carries the tag it drives at; without one it has no
        // way to end.
        if (auto* truck = enemy.GetComponent<TruckDriver>(); truck && engine.FindWithTag(truck->targetTag))
            return "truck target";
        return {};
    }
};

TEST_F(CampaignData, EveryMissionHasItsEntriesAndEveryEnemyCanBeDestroyed) {
    for (int32_t i = 0; i < kMissions; ++i) {
        SCOPED_TRACE("mission " + std::to_string(i + 1));
        LoadMission(i);
        EventHandler* h = Handler();
        ASSERT_TRUE(h);
        const size_t at = static_cast<size_t>(i);
        // These five lists run in parallel, indexed by mission. The size is asserted before the
        // entry is read, so a short list stops the test instead of being read past its end.
        for (auto* list : {&h->mission_Labels, &h->mission_Levels, &h->levelObjects, &h->cutSceneCameras, &h->initPos}) {
            ASSERT_GT(list->size(), at);
            EXPECT_TRUE((*list)[at]);
        }
        auto* briefing = engine.FindObjectOfType<MissionBriefing>();
        ASSERT_TRUE(briefing);
        ASSERT_GT(briefing->briefings.size(), at);
        ASSERT_GT(briefing->hints.size(), at);
        EXPECT_FALSE(briefing->briefings[at].empty());
        EXPECT_FALSE(briefing->hints[at].empty());

        eng::GameObject* rig = h->cutSceneCameras[at].get();
        ASSERT_TRUE(rig);
        auto* cuts = rig->GetComponent<CutSceneAnimation>();
        ASSERT_TRUE(cuts) << rig->Path();
        // More than three cameras are allowed, but the first three must all be set.
        ASSERT_GE(cuts->Cams.size(), 3u);
        for (size_t c = 0; c < 3; ++c) EXPECT_TRUE(cuts->Cams[c]) << rig->Path() << " camera " << c;

        eng::GameObject* enemies = h->mission_Levels[at].get();
        ASSERT_TRUE(enemies);
        EXPECT_TRUE(enemies->activeInHierarchy());
        EXPECT_GE(enemies->transform().childCount(), 4);
        for (auto& enemy : enemies->children()) {
            EXPECT_FALSE(KillPath(*enemy).empty()) << enemy->Path() << " cannot be destroyed";
            // Asked separately because KillPath() may already have been satisfied by an earlier
            // check, such as hit points on the truck, and would then say nothing about its target.
            if (auto* truck = enemy->GetComponent<TruckDriver>()) {
                EXPECT_TRUE(engine.FindWithTag(truck->targetTag)) << enemy->Path() << " has nothing to drive at";
            }
        }
    }
}

TEST_F(CampaignData, TheMixGrowsToEveryKindInTheFinalBattle) {
    std::set<std::string> mixes;
    std::set<EnemyKind> seen;
    // Declared outside the loop on purpose: after it, this still holds the counts of the tenth
    // mission, which the final-battle checks read.
    EnemyKindCounts last;
    for (int32_t i = 0; i < kMissions; ++i) {
        LoadMission(i);
        eng::GameObject* enemies = Handler()->mission_Levels[static_cast<size_t>(i)].get();
        ASSERT_TRUE(enemies);
        last = CountEnemyKinds(*enemies);
        mixes.insert(last.ToJson());
        for (size_t k = 0; k < last.counts.size(); ++k)
            if (last.counts[k] > 0) seen.insert(static_cast<EnemyKind>(k));
        // Other collects what fits no named kind, so a zero here means that each enemy in the
        // container was recognised.
        EXPECT_EQ(last[EnemyKind::Other], 0) << "mission " << i + 1 << ": " << last.ToJson();
        if (i == 0) {
            EXPECT_EQ(last.ToJson(), R"({"tank": 5})");
        }
    }
    // Mixes are compared by their JSON text, so the ten missions may contain at most two repeats.
    EXPECT_GE(mixes.size(), 8u);
    for (EnemyKind k : {EnemyKind::Tank, EnemyKind::Bunker, EnemyKind::Soldier, EnemyKind::Truck,
                        EnemyKind::Helicopter, EnemyKind::Jet}) {
        EXPECT_TRUE(seen.count(k)) << EnemyKindName(k);
        EXPECT_GT(last[k], 0) << "the final battle lacks " << EnemyKindName(k);
    }
}

TEST_F(CampaignData, EveryMissionStandsInItsOwnEnvironmentOnTheSameGround) {
    constexpr size_t kEnvironments = 5;
    // Each set gathers one value per mission. Ten missions over five variants must leave exactly
    // five values: fewer would mean that two variants look alike or one is never shown, more that
    // a variant changes between missions.
    std::set<std::string> grounds, skies, suns;
    for (int32_t i = 0; i < kMissions; ++i) {
        SCOPED_TRACE("mission " + std::to_string(i + 1));
        LoadMission(i);
        auto* selection = engine.FindObjectOfType<EnvironmentSelection>();
        ASSERT_TRUE(selection);
        ASSERT_EQ(selection->Environments.size(), kEnvironments);
        const int shown = EnvironmentSelection::EntryFor(i);
        ASSERT_GE(shown, 0);
        for (size_t e = 0; e < kEnvironments; ++e) {
            eng::GameObject* variant = selection->Environments[e].get();
            ASSERT_TRUE(variant) << "entry " << e;
            EXPECT_EQ(variant->activeInHierarchy(), static_cast<int>(e) == shown) << variant->Path();
            // scenery only: the heights and the obstacles of the mission are the same in every variant
            std::vector<eng::Collider*> colliders;
            variant->GetComponentsInChildren<eng::Collider>(colliders, true);
            EXPECT_TRUE(colliders.empty()) << variant->Path() << " holds a collider";
        }
        eng::GameObject& variant = *selection->Environments[static_cast<size_t>(shown)];
        const eng::Transform& inside = variant.transform();

        // what the renderer uses is the variant's own sky, sun, ground and scattered props
        auto* render = engine.Get<eng::RenderModule>();
        // Taken from the render module and not searched for in the variant, so this is the look
        // really in effect; its parent then shows which variant it came from.
        eng::RenderSettings* look = render->settings();
        ASSERT_TRUE(look);
        EXPECT_TRUE(look->transform().IsChildOf(inside)) << look->gameObject().Path();
        const eng::Light* sun = nullptr;
        // Takes the first directional light that is active, which must belong to the shown variant
        // and not to the scene around it.
        for (const eng::Light* l : render->lights())
            if (l->type == eng::LightType::Directional && l->isActiveAndEnabled()) {
                sun = l;
                break;
            }
        ASSERT_TRUE(sun);
        EXPECT_TRUE(sun->transform().IsChildOf(inside)) << sun->gameObject().Path();
        auto* ground = variant.GetComponentInChildren<content::GroundLook>();
        ASSERT_TRUE(ground && ground->ground);
        // The material must hold the very texture that the library gives for the variant's name,
        // which shows that the look was applied and not merely configured.
        EXPECT_EQ(ground->ground->material().texture,
                  engine.Get<eng::RenderLibrary>()->GetTexture(engine, ground->texture));
        std::vector<content::PropScatter*> props;
        variant.GetComponentsInChildren<content::PropScatter>(props);
        EXPECT_GE(props.size(), 3u);

        // one ground under every mission, outside the variants
        auto* terrain = engine.FindObjectOfType<eng::TerrainCollider>();
        ASSERT_TRUE(terrain);
        // The painted ground is the object with the terrain collider, so a variant changes its
        // texture and leaves its shape alone.
        EXPECT_EQ(&ground->ground->gameObject(), &terrain->gameObject());

        grounds.insert(ground->texture);
        const eng::Color sky = look->skyTopColor;
        // Rounding to two decimals keeps tiny float differences from counting as a new sky; the
        // sun direction below is treated the same way.
        skies.insert(fmt::format("{:.2f} {:.2f} {:.2f}", sky.r, sky.g, sky.b));
        const eng::Vec3 d = sun->transform().forward();
        suns.insert(fmt::format("{:.2f} {:.2f} {:.2f}", d.x, d.y, d.z));
    }
    EXPECT_EQ(grounds.size(), kEnvironments);
    EXPECT_EQ(skies.size(), kEnvironments);
    EXPECT_EQ(suns.size(), kEnvironments);
}

TEST(EnemyKindCountsTest, ListsThePresentKindsInOrder) {
    EnemyKindCounts none;
    EXPECT_EQ(none.ToJson(), "{}");
    EnemyKindCounts mix;
    // The kinds are set out of order to show that the output follows the order of the enum, with
    // tank before soldier and jet last. Kinds with a zero count are left out.
    mix[EnemyKind::Soldier] = 6;
    mix[EnemyKind::Tank] = 4;
    mix[EnemyKind::Jet] = 1;
    EXPECT_EQ(mix.ToJson(), R"({"tank": 4, "soldier": 6, "jet": 1})");
}

TEST_F(CampaignData, TheBriefingShowsTheSelectedMissionWrapped) {
    LoadMission(4);
    auto* briefing = engine.FindObjectOfType<MissionBriefing>();
    ASSERT_TRUE(briefing && briefing->text && briefing->hintText);
    const std::string& text = briefing->text->text;
    const std::string& hint = briefing->hintText->text;
    EXPECT_NE(text.find("supply depot"), std::string::npos) << text;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(hint.rfind("Hint: ", 0), 0u) << hint;
    // The panel's labels break the lines to their own width (the layout test checks they fit);
    // a label that does not gets them broken to the line length.
    for (auto [label, width] : {std::pair{briefing->text.get(), briefing->lineLength},
                                std::pair{briefing->hintText.get(), briefing->hintLineLength}}) {
        const std::string& shown = label->text;
        // A label that wraps by itself must get the text without line breaks, or it would be
        // broken twice.
        if (label->wrap) {
            EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
            continue;
        }
        // Walks the text line by line. For "one two\nthree" the first line runs from 0 to 7; the
        // next starts at 8, finds no further break and ends at the text's size, 13. Start then
        // becomes 14 and the loop stops.
        size_t start = 0;
        for (size_t end = shown.find('\n'); start < shown.size(); end = shown.find('\n', start)) {
            if (end == std::string::npos) end = shown.size();
            EXPECT_LE(end - start, static_cast<size_t>(width)) << shown.substr(start, end - start);
            start = end + 1;
        }
    }
}

TEST(MissionBriefingWrap, BreaksBetweenWords) {
    struct Case { const char* words; size_t width; const char* wrapped; };
    // "one two" is exactly 7 long and stays together, so the width is inclusive. Runs of blanks
    // and tabs shrink to one space, and a word longer than the width gets its own line uncut.
    for (const Case& c : {Case{"", 10, ""}, Case{"one two three", 7, "one two\nthree"},
                          Case{"a  b\tc", 10, "a b c"}, Case{"unbreakable word", 4, "unbreakable\nword"}}) {
        EXPECT_EQ(MissionBriefing::Wrap(c.words, c.width), c.wrapped) << c.words;
    }
}

TEST_F(CampaignData, TheTimedMissionCountsFromStartAndIsClearedWhenTimeRunsOut) {
    LoadMission(kTimedMission);
    auto* timed = engine.FindObjectOfType<TimedMission>();
    ASSERT_TRUE(timed && timed->countdown);
    auto* timer = timed->countdown->GetComponent<TimerMulti>();
    ASSERT_TRUE(timer);
    Run(3);  // the briefing: the clock does not run
    EXPECT_FALSE(timer->gameObject().activeInHierarchy());
    Tap("Canvas/Briefing/StartButton");
    Frame();
    ASSERT_TRUE(timer->gameObject().activeInHierarchy());
    EXPECT_GT(timer->timeLeft, 170);

    // Cuts the countdown short so that the one second run next goes past its end; running out must
    // count as a win here, not a failure.
    timer->timeLeft = 0.5f;
    Run(1);
    EXPECT_TRUE(MainGameInfo::levelCompleted);
    EXPECT_FALSE(MainGameInfo::levelFailed);
    EXPECT_EQ(MainGameInfo::currentMission, kTimedMission + 1);  // the next mission is unlocked
    EXPECT_TRUE(engine.Find("Canvas/ClearPanel"));
    EXPECT_TRUE(Handler()->levelUpFlag());
}

}  // namespace

namespace {

// Returns the highest shot clock among the tanks and bunkers, so a single enemy breaking the hold
// is enough to show. With no such enemy the result stays at -1e9, which passes the upper limits
// but fails the last check, where the clock must have moved.
float LargestShotClock(eng::GameObject& enemies) {
    float largest = -1e9f;
    for (auto& enemy : enemies.children()) {
        if (auto* head = enemy->GetComponentInChildren<AITankHeadyBehaviour>()) largest = std::max(largest, head->shotTimeCounter);
        if (auto* bunker = enemy->GetComponent<BunkerBehaviour>()) largest = std::max(largest, bunker->shotTimeCounter);
    }
    return largest;
}

TEST_F(CampaignData, EnemiesHoldFireThroughTheBriefingAndTheFirstSecondsOfPlay) {
    LoadMission(2);  // bunkers and tanks
    eng::GameObject* enemies = Handler()->mission_Levels[2].get();
    ASSERT_TRUE(enemies);
    constexpr float kOneFrame = 0.025f;  // what an enemy adds after the hold in the same frame
    Run(12);  // a long read of the briefing
    EXPECT_LE(LargestShotClock(*enemies), kOneFrame);
    Tap("Canvas/Briefing/StartButton");
    // 4.5 seconds is still inside the five-second hold. The 1.5 run afterwards make 6, about one
    // second past it, so a clock that has started again is well over 0.5.
    Run(4.5);  // the five seconds of ceasefire after START
    EXPECT_LE(LargestShotClock(*enemies), kOneFrame);
    Run(1.5);
    EXPECT_GT(LargestShotClock(*enemies), 0.5f);
}

}  // namespace
