// The one-line account of a mission run (--report json).
#pragma once

#include <cstdint>
#include <string>

#include "app/mission_counter.h"

namespace eng {
class Engine;
}

struct MissionReport {
    int32_t mission = 0;       ///< 1..10, the mission that was played
    std::string result;        ///< "cleared", "failed", "timeout" or "error" (level data failed to load)
    double seconds = 0;        ///< game time
    int32_t shots = 0, hits = 0, kills = 0;
    EnemyKindCounts kinds;     ///< the mission's enemies at the start, by kind
    int32_t coins = 0;         ///< the saved balance at the end
    float health = 0;          ///< the player's hit points left
    std::string ToJson() const;
};

/// Reads the outcome from the game state, the saved coins and the mission's counts.
MissionReport ReportMission(eng::Engine& engine, const MissionCounts& counts);
