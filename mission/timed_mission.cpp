/*
 * Holds the countdown back until play has begun, then watches it for the end. OnUpdate switches
 * the countdown object on once, and started_ lets OnLateUpdate begin checking its timer. Both
 * reach the mission controller through Mission, which searches again while its reference is empty.
 */
#include "mission/timed_mission.h"

#include "mission/event_handler.h"
#include "mission/timer_multi.h"
#include "platform/core/engine.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

EventHandler* TimedMission::Mission() {
    if (!mission_) mission_ = engine().FindObjectOfType<EventHandler>();
    return mission_.get();
}

void TimedMission::OnUpdate() {
    if (started_ || !countdown) return;
    EventHandler* mission = Mission();
    // the start routine counts the enemies: from then on the player has control
    if (!mission || mission->originEnemyCount() == 0 || MainGameInfo::pauseFlag) return;
    started_ = true;
    countdown->SetActive(true);
}

void TimedMission::OnLateUpdate() {
    if (!started_ || !countdown) return;
    auto* timer = countdown->GetComponent<TimerMulti>();
    EventHandler* mission = Mission();
    if (!timer || !mission || timer->timeLeft >= 0) return;
    // Keeps LevelClear from being called for a mission already cleared or failed.
    if (mission->levelUpFlag() || MainGameInfo::levelFailed) return;
    mission->LevelClear();
}
