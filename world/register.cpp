/*
 * Makes the prop and scenery components known to the registry it is given, so that level data can
 * name them by type. It keeps no state of its own, so it can fill more than one registry.
 */
#include "world/register.h"

#include "platform/core/registry.h"
#include "world/auto_destruct.h"
#include "world/building_fall.h"
#include "world/fade_light.h"
#include "world/scenery_motion.h"
#include "world/scorch_mark.h"
#include "world/stumble_tree.h"
#include "world/tree_hitter.h"
#include "world/truck_driver.h"
#include "world/truck_self_blast.h"

// A new component needs its header above and a line here.
void RegisterWorldComponents(eng::Registry& registry) {
    registry.Register<truckselfblast>();
    registry.Register<BuildingFall>();
    registry.Register<stumbleTree>();
    registry.Register<TreeHitter>();
    registry.Register<AutoDestruct>();
    registry.Register<DestroyObjects>();
    registry.Register<FadeLight>();
    registry.Register<FlashLightT>();
    registry.Register<WaterFloat>();
    registry.Register<Rotator>();
    registry.Register<RotateTanks>();
    registry.Register<Parallax>();
    registry.Register<DisableRenderer>();
    registry.Register<TruckDriver>();
    registry.Register<ScorchMark>();
}
