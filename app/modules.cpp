// Each module adds its line here as it lands.
#include "app/modules.h"

#include "app/moment_logger.h"
#include "platform/core/engine.h"
#include "services/register.h"

void RegisterAllComponents(eng::Registry& registry) {
    registry.Register<MomentLogger>();
    RegisterServicesComponents(registry);
}

bool InstallModules(eng::Engine& engine, const ModuleOptions& options) {
    (void)engine;
    (void)options;
    return true;
}
