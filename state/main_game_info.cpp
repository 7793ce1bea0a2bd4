/*
 * Sets each static field back to its initialiser in the header by hand, so a new field needs a
 * line here or its value carries over between tests.
 */
#include "state/main_game_info.h"

namespace GlobalInfo {

void MainGameInfo::ResetForTests() {
    levelFailed = false;
    levelCompleted = false;
    maxLevelIndex = 0;
    readyToShotFlag = false;
    specialCam = false;
    autoAim = false;
    pauseFlag = false;
    spd = 0;
    str = 0;
    health = HitPoints::PlayerTankAtProcessStart;
    enemyProgress = 0;
    crossHair_Pos = eng::Vec2(0, 0);
    aimReady = false;
    currentMission = 0;
    distanceToTarget = 0;
    soundFlag = true;
    musicFlag = true;
    miniMapFlag = false;
    tapFlag = false;
    patriotFlag = false;
}

}  // namespace GlobalInfo
