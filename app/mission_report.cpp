/*
 * Gathers the game's global state, the engine clock and the caller's counts into one record, which
 * can then format itself as a JSON object.
 */
#include "app/mission_report.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;

// The mission number is worked out from a zero-based index: failing mission 3 leaves
// currentMission at 2, and 2 + 1 gives 3; clearing it leaves 3, used unchanged.
MissionReport ReportMission(eng::Engine& engine, const MissionCounts& stats) {
    MissionReport r;
    // Completed wins over failed; with neither flag set the result is a timeout.
    r.result = MainGameInfo::levelCompleted ? "cleared" : MainGameInfo::levelFailed ? "failed" : "timeout";
    // a clear has already moved currentMission on to the next mission
    r.mission = MainGameInfo::currentMission + (MainGameInfo::levelCompleted ? 0 : 1);
    r.seconds = engine.time().time;
    r.shots = stats.shots;
    r.hits = stats.hits;
    r.kills = stats.kills;
    r.kinds = stats.kinds;
    // Without a preferences module coins stays 0.
    if (auto* prefs = engine.Get<eng::PrefsModule>()) r.coins = prefs->store().GetInt(SavedKeys::Coins);
    r.health = std::max(0.0f, MainGameInfo::health);  // the last hit can take the armour below zero
    return r;
}

std::string MissionReport::ToJson() const {
    // Doubled braces print as single ones.
    return fmt::format(
        R"({{"mission": {}, "result": "{}", "seconds": {:.2f}, "shots": {}, "hits": {}, "kills": {}, "kinds": {}, "coins": {}, "health": {:.1f}}})",
        mission, result, seconds, shots, hits, kills, kinds.ToJson(), coins, health);
}
