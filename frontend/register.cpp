#include "frontend/register.h"

#include "frontend/start_mission_button.h"
#include "platform/core/registry.h"

void RegisterFrontendComponents(eng::Registry& registry) { registry.Register<StartMissionButton>(); }
