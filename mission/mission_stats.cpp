/*
 * Gathers figures during play and writes them out once, when an end panel becomes visible. The
 * coin balance is taken at start, and the enemy count and container once the mission reports
 * enemies; play time runs only while that container is held. Kills are the starting count minus
 * the container's remaining children, so a dead enemy counts only after it has left the container.
 */
#include "mission/mission_stats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "mission/event_handler.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"
#include "state/saved_keys.h"

using GlobalInfo::MainGameInfo;

namespace {

// Tests the whole hierarchy, so a label inside a hidden panel does not count as shown.
bool Shown(const eng::Ref<eng::Label>& l) { return l && l->gameObject().activeInHierarchy(); }

void Put(eng::Label* label, std::string_view text) {
    if (label) label->SetText(text);
}

}  // namespace

void MissionStats::OnStart() { startCoins_ = SavedCoins(); }

int32_t MissionStats::SavedCoins() const {
    auto* prefs = engine().Get<eng::PrefsModule>();
    return prefs ? prefs->store().GetInt(SavedKeys::Coins) : 0;
}

void MissionStats::OnUpdate() {
    EventHandler* mission = gameObject().GetComponent<EventHandler>();
    if (!container_ && mission && mission->originEnemyCount() > 0) {  // the start button was pressed
        enemies_ = mission->originEnemyCount();
        // The inner max keeps the upper bound from dropping below 0, which std::clamp does not
        // allow. With no missions the index is 0 and the next check rejects it.
        int32_t index = std::clamp(MainGameInfo::currentMission, 0, std::max(0, mission->missionCount() - 1));
        if (index < mission->missionCount()) container_ = mission->mission_Levels[static_cast<size_t>(index)];
    }
    if (container_ && !MainGameInfo::pauseFlag) playSeconds_ += time().deltaTime;
}

// Late, so that an end panel shown by this frame's scheduled calls gets its figures in the same
// frame: a headless run ends on the frame its end panel shows.
void MissionStats::OnLateUpdate() {
    if (filled_) return;
    if (Shown(clearLine1) || Shown(clearLine2)) Fill(clearLine1.get(), clearLine2.get());
    else if (Shown(failLine1) || Shown(failLine2)) Fill(failLine1.get(), failLine2.get());
}

void MissionStats::Fill(eng::Label* line1, eng::Label* line2) {
    // Set before writing, so later frames leave the panel alone even if coins or enemies change.
    filled_ = true;
    int32_t left = container_ ? container_->transform().childCount() : enemies_;
    int32_t kills = std::max(0, enemies_ - left);
    // Three hits from four shots give 75. With no shots there is nothing to divide by, so a dash
    // is shown.
    std::string accuracy = shots_ > 0 ? fmt::format("{} %", static_cast<int>(std::lround(100.0 * hits_ / shots_)))
                                      : std::string("\u2014");
    Put(line1, fmt::format("Kills {} / {}    Accuracy {}", kills, enemies_, accuracy));
    int32_t seconds = static_cast<int32_t>(playSeconds_);
    int32_t earned = SavedCoins() - startCoins_;
    Put(line2, fmt::format("Time {:02}:{:02}    Coins {}{}", seconds / 60, seconds % 60, earned >= 0 ? "+" : "", earned));
}
