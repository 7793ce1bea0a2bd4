/*
 * Restores normal time on creation, then on StartMission clears both outcome flags before loading,
 * so an earlier result does not carry over.
 */
#include "frontend/start_mission_button.h"

#include "platform/core/engine.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

void StartMissionButton::OnCreate() { engine().time().timeScale = 1; }

void StartMissionButton::StartMission() {
    MainGameInfo::currentMission = missionIndex;
    MainGameInfo::levelCompleted = false;
    MainGameInfo::levelFailed = false;
    engine().LoadScene("MainMission");
}
