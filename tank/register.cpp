#include "tank/register.h"

#include "platform/core/registry.h"
#include "tank/camera_move.h"
#include "tank/crawler_behaviour_ex.h"
#include "tank/smooth_follow.h"

void RegisterTankComponents(eng::Registry& registry) {
    registry.Register<CrawlerBehaviourEx>();
    registry.Register<CameraMove>();
    registry.Register<SmoothFollow>();
}
