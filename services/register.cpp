#include "services/register.h"

#include "platform/core/registry.h"
#include "services/ad_manager.h"

void RegisterServicesComponents(eng::Registry& registry) { registry.Register<AdManager>(); }
