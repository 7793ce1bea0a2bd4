#include "app/mission_counter.h"

#include <algorithm>

#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/bunker_behaviour.h"
#include "enemies/soldier_behaviour.h"
#include "mission/event_handler.h"
#include "mission/training_target.h"
#include "platform/core/engine.h"
#include "platform/kits/damage_manager.h"
#include "state/main_game_info.h"
#include "tank/player_controls.h"

using GlobalInfo::MainGameInfo;

namespace {

/// Hit points left on an enemy, over the kinds of enemy that have them.
float HealthOf(const EnemyParts& enemy) {
    float sum = 0;
    if (auto* t = enemy.trainingTarget()) sum += std::max(0.0f, t->hitPoints);
    if (auto* t = enemy.tankBody()) sum += std::max(0.0f, t->health);
    if (auto* t = enemy.bunker) sum += std::max(0.0f, t->health);
    if (auto* t = enemy.soldier) sum += std::max(0.0f, t->health);
    if (auto* t = enemy.damage) sum += static_cast<float>(std::max(0, t->HP));
    return sum;
}

}  // namespace

void MissionCounter::BeginFrame(eng::Engine& engine) {
    if (MainGameInfo::levelCompleted || MainGameInfo::levelFailed) return;  // the counts of the end panel stay
    if (!mission_) {
        mission_ = engine.FindObjectOfType<EventHandler>();
        if (mission_) *this = MissionCounter(mission_);  // a mission scene (re)loaded: its own counts
    }
    EventHandler* mission = mission_.get();
    if (!mission) return;
    if (!controls_) controls_ = engine.FindObjectOfType<PlayerControls>();
    if (PlayerControls* controls = controls_.get()) counts_.shots = controls->shotsFired();

    int32_t index = MainGameInfo::currentMission;
    if (index < 0 || index >= static_cast<int32_t>(mission->mission_Levels.size())) return;
    eng::GameObject* container = mission->mission_Levels[static_cast<size_t>(index)].get();
    if (!container || mission->originEnemyCount() == 0) return;  // play has not begun
    if (counts_.enemies == 0) {
        counts_.enemies = mission->originEnemyCount();
        counts_.kinds = CountEnemyKinds(*container);
    }
    const int32_t alive = container->transform().childCount();
    counts_.kills = counts_.enemies - alive;
    float health = 0;
    for (auto& child : container->children()) health += HealthOf(enemyParts_.Of(*child));
    // one shell's blast lands within one physics step: a frame in which the enemies lost hit
    // points (or one of them) is one hit
    if (enemyHealth_ >= 0 && (health < enemyHealth_ - 1e-3f || alive < lastAlive_)) ++counts_.hits;
    enemyHealth_ = health;
    lastAlive_ = alive;
}
