#include "tank/register.h"

#include "platform/core/registry.h"
#include "tank/crawler_behaviour_ex.h"

void RegisterTankComponents(eng::Registry& registry) {
    registry.Register<CrawlerBehaviourEx>();
}
