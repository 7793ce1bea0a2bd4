// MissionCounter counts a mission's shots, hits and kills for the report, whoever plays: a person, the
// pilot or a replay. It only watches the game.
#pragma once

#include <cstdint>
#include <utility>

#include "app/enemy_kinds.h"
#include "app/enemy_parts.h"
#include "platform/core/handle.h"
#include "platform/core/subsystem.h"

class EventHandler;
class PlayerControls;

struct MissionCounts {
    int32_t shots = 0;
    int32_t hits = 0;     ///< frames in which a shell's blast took hit points off an enemy
    int32_t kills = 0;
    int32_t enemies = 0;  ///< the mission's enemy count at the start
    EnemyKindCounts kinds;  ///< the same enemies by kind
};

class MissionCounter : public eng::Subsystem {
public:
    MissionCounter() = default;
    void BeginFrame(eng::Engine& engine) override;
    const MissionCounts& counts() const { return counts_; }
    /// Counts from zero again (the next mission of a run of several).
    void Restart() { *this = MissionCounter(); }

private:
    explicit MissionCounter(eng::Ref<EventHandler> mission) : mission_(std::move(mission)) {}
    eng::Ref<EventHandler> mission_;
    eng::Ref<PlayerControls> controls_;
    EnemyPartsCache enemyParts_;
    float enemyHealth_ = -1;  // total hit points of the enemies last frame
    int32_t lastAlive_ = -1;  // enemies left last frame
    MissionCounts counts_;
};
