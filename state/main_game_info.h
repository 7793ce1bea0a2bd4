// The process-wide game state that every scene shares.
//
// It carries what one scene hands to the next (selected mission, highest
// unlocked mission, the player's hit points) and the flags with which the
// mission controller freezes or ends play for every gameplay component at once.
// It is never saved: what must outlive the process lives in the preferences
// store (saved_keys.h). Components read and assign the fields directly, always
// on the game thread.
#pragma once

#include <cstdint>

#include "platform/core/class_info.h"  // ENG_ENUM_NAMES: AIType is an editor-set field
#include "platform/math/math.h"
#include "state/protocol.h"

namespace GlobalInfo {

/// Behaviour of an AI tank body, its turret, or a soldier.
enum class AIType : int32_t { Idle = 0, Aggressive = 1, Patrol = 2, Guarder = 3 };
ENG_ENUM_NAMES(AIType, "Idle", "Aggressive", "Patrol", "Guarder")

/// Declared alongside the record; nothing uses it yet.
enum class GameLevel : int32_t { FirstStage = 0, SecondStage = 1, ThirdStage = 2, ForthStage = 3, FifthStage = 4 };

struct MainGameInfo {
    MainGameInfo() = delete;  // a record of static fields only

    static inline bool levelFailed = false;       ///< the running mission has been lost
    static inline bool levelCompleted = false;    ///< the running mission has been won
    static inline int32_t maxLevelIndex = 0;      ///< highest startable mission (0-based), SavedKeys::kMinLevelIndex..kMaxLevelIndex
    static inline bool readyToShotFlag = false;   ///< set once the first shot timer ran out; never cleared
    static inline bool specialCam = false;        ///< scope camera mode; nothing switches it on yet
    static inline bool autoAim = false;           ///< automatic aiming; nothing switches it on yet
    static inline bool pauseFlag = false;         ///< gameplay frozen: paused, won or lost
    static inline float spd = 0;                  ///< drive throttle, >0 forward, <0 backward; nothing writes it
    static inline float str = 0;                  ///< reserved
    static inline float health = HitPoints::PlayerTankAtProcessStart;             ///< player tank hit points; each mission starts at HitPoints::PlayerTankAtMissionStart
    static inline float enemyProgress = 0;        ///< running count of enemies left
    static inline eng::Vec2 crossHair_Pos{0, 0};  ///< crosshair in pixels, x from the left, y from the top
    static inline bool aimReady = false;          ///< the turret's aim is on an enemy
    static inline int32_t currentMission = 0;     ///< selected mission 0..Missions::LastIndex; Missions::Count once the last one is cleared
    static inline int32_t distanceToTarget = 0;   ///< whole units to what the aiming ray hits
    static inline bool soundFlag = true;          ///< reserved; the sound setting is the saved key "Sound"
    static inline bool musicFlag = true;          ///< reserved
    static inline bool miniMapFlag = false;       ///< reserved
    static inline bool tapFlag = false;           ///< reserved
    static inline bool patriotFlag = false;       ///< "Patriot" missile mode; nothing switches it on yet

    /// Puts every field back to its process-start value. For tests only: the game
    /// itself never resets the record, scenes hand it on as it is.
    static void ResetForTests();
};

}  // namespace GlobalInfo
