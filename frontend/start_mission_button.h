// StartMissionButton: the plain menu's way into a mission. Its `StartMission` operation (bound
// to a button) selects `missionIndex` (0 for mission 1) and loads the mission scene.
//
//   {"type": "StartMissionButton", "missionIndex": 0}
//   "onClick": [{"target": "Menu", "operation": "StartMission"}]
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"

class StartMissionButton : public eng::Behaviour {
public:
    ENG_COMPONENT(StartMissionButton)
    static void Describe(eng::ClassBuilder<StartMissionButton>& c) {
        c.Field("missionIndex", &StartMissionButton::missionIndex);
        c.Receiver("StartMission", &StartMissionButton::StartMission);
    }

    int32_t missionIndex = 0;  ///< 0-based: 0 is mission 1

    /// The menu can be reached from a frozen end panel, so time runs again first.
    void OnCreate() override;

    /// Sets `currentMission` and loads "MainMission".
    void StartMission();
};
