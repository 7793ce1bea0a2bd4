/*
 * Small start-up components that turn saved progress into visible objects, pay out coins or wake
 * tanks. They share two helpers that tolerate absence: without a preferences module a saved number
 * reads as 0, and an empty reference is skipped. A missing store therefore looks the same as a
 * saved 0.
 */
#include "mission/mission_bookkeeping.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "state/protocol.h"
#include "state/saved_keys.h"

namespace {

int32_t SavedInt(eng::Engine& engine, std::string_view key) {
    auto* prefs = engine.Get<eng::PrefsModule>();
    return prefs ? prefs->store().GetInt(key) : 0;
}

void SetActive(eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void MissionStatus::OnStart() {
    switch (SavedInt(engine(), SavedKeys::MissionStatus)) {
        case 0:
            SetActive(warzone, true);
            SetActive(leapord, false);
            break;
        case 1:
            SetActive(leapord, true);
            SetActive(warzone, false);
            break;
        default: break;
    }
}

void MissionUnlocking::OnStart() { SetActive(ButtonLeopardLock, SavedInt(engine(), SavedKeys::Mission2) == 1); }

void Reward::OnStart() {
    if (auto* prefs = engine().Get<eng::PrefsModule>()) AwardCoins(prefs->store(), CoinAward::Reward);
}

// Only neighbouring picks must differ, so picks 3, 7, 3 wake two tanks, not three, and fewer than
// ten may come alive.
void EnemySpawn::spawnRandom() {
    if (Tanks.size() < static_cast<size_t>(kPool)) {
        // Fewer than fifteen would leave picks pointing at nothing; pick from what there is.
        log().Error("EnemySpawn on {}: Tanks holds {} entries, {} are needed; picking among those there are",
                    gameObject().Path(), Tanks.size(), kPool);
    }
    const int pool = std::min(kPool, static_cast<int>(Tanks.size()));
    // With a single entry every draw would be 0, equal to prev, and the redraw loop would never
    // end. The picks array is left as it was.
    if (pool < 2) return;
    int prev = 0;
    for (int i = 0; i < kPicks; ++i) {
        int r = engine().RandomRange(0, pool);
        while (r == prev) r = engine().RandomRange(0, pool);
        if (Tanks[static_cast<size_t>(r)]) Tanks[static_cast<size_t>(r)]->SetActive(true);
        picks[static_cast<size_t>(i)] = r;
        prev = r;
    }
}
