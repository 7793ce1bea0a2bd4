// The pilot's and the mission counter's look-up of the parts that carry an enemy's hit points:
// kept between frames, it must answer as a fresh look-up would after parts come and go.
#include <gtest/gtest.h>

#include <functional>

#include "app/enemy_parts.h"
#include "enemies/bunker_behaviour.h"
#include "mission/training_target.h"
#include "platform/core/engine.h"

namespace {

TEST(EnemyParts, AKeptLookUpAnswersAsAFreshOneWhilePartsComeAndGo) {
    eng::Engine e;
    auto* enemy = e.CreateObject("Enemy");
    auto* body = e.CreateObject("Body", enemy);
    auto* hull = e.CreateObject("Hull", body);
    EnemyPartsCache cache;
    // Set by the fourth step and dereferenced by the seventh, so those two must keep their order.
    TrainingTarget* spare = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps share one object tree and one cache, each starting from what the last one left, so
    // a stale answer shows up at the step that caused it.
    const Step steps[] = {
        {"no parts yet", [] {}},
        {"a part added deep down", [&] { hull->AddComponent<TrainingTarget>(); }},
        {"its object switched off", [&] { hull->SetActive(false); }},
        {"a part spawned in a new child", [&] { spare = e.CreateObject("Spare", enemy)->AddComponent<TrainingTarget>(); }},
        {"the first one switched on again", [&] { hull->SetActive(true); }},
        {"a part on the enemy itself", [&] { enemy->AddComponent<BunkerBehaviour>(); }},
        {"the spawned child destroyed", [&] {
             e.Destroy(&spare->gameObject());
             // A frame runs after the destroy request, so the look-ups are compared once the
             // engine has processed it.
             e.Tick(0.02f);
         }},
        {"the deep part destroyed", [&] {
             e.Destroy(hull->GetComponent<TrainingTarget>());
             e.Tick(0.02f);
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const EnemyParts& parts = cache.Of(*enemy);
        // The expected value is asked of the engine anew, so the test does not itself decide
        // whether a switched-off part counts.
        EXPECT_EQ(parts.trainingTarget(), enemy->GetComponentInChildren<TrainingTarget>());
        EXPECT_EQ(parts.bunker, enemy->GetComponent<BunkerBehaviour>());
    }
    // The loop only shows that two look-ups agree; this pins the answer itself, now that both
    // training targets are destroyed.
    EXPECT_EQ(cache.Of(*enemy).trainingTarget(), nullptr);

    auto* next = e.CreateObject("Next");
    auto* nextTarget = next->AddComponent<TrainingTarget>();
    e.Destroy(enemy);
    e.Tick(0.02f);
    EXPECT_EQ(cache.Of(*next).trainingTarget(), nextTarget) << "an enemy gone leaves the others found";
}

}  // namespace
