/*
 * Adjusts a scene as it comes up: hides the menu camera in garage scenes and shows the scenery
 * variant of the selected mission.
 */
#include "frontend/scenery_components.h"

#include <array>

#include "platform/core/engine.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

void MenuCamera::OnStart() {
    if (engine().sceneName().find("Garage") != std::string::npos) gameObject().SetActive(false);
}

int EnvironmentSelection::EntryFor(int32_t currentMission) {
    // Indexed by the 0-based mission: currentMission 7, which is mission 8, gives entry 2.
    static constexpr std::array<int, Missions::Count> kEntryOfMission = {1, 0, 2, 3, 4, 0, 1, 2, 3, 4};
    if (currentMission < 0 || currentMission >= static_cast<int32_t>(kEntryOfMission.size())) return -1;
    return kEntryOfMission[static_cast<size_t>(currentMission)];
}

void EnvironmentSelection::OnCreate() {
    int shown = EntryFor(GlobalInfo::MainGameInfo::currentMission);
    // A mission outside the table leaves every variant untouched.
    if (shown < 0) return;
    for (size_t i = 0; i < Environments.size(); ++i)
        if (eng::GameObject* e = Environments[i].get()) e->SetActive(static_cast<int>(i) == shown);
}
