#include "frontend/register.h"

#include "frontend/splash.h"
#include "frontend/start_mission_button.h"
#include "platform/core/registry.h"

void RegisterFrontendComponents(eng::Registry& registry) {
    registry.Register<Splash>();
    registry.Register<StartMissionButton>();
}
