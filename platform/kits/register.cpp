#include "platform/kits/register.h"

#include "platform/core/registry.h"
#include "platform/kits/kit_projectile.h"

namespace eng {

void RegisterKitComponents(Registry& registry) { registry.Register<KitProjectile>(); }

}  // namespace eng
