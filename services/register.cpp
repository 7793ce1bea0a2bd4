/*
 * Hands the ad, banner, social and share component classes to the engine's registry, with one
 * Register call for each class.
 */
#include "services/register.h"

#include "platform/core/registry.h"
#include "services/ad_manager.h"
#include "services/banner_components.h"
#include "services/share_manager.h"
#include "services/social_manager.h"

void RegisterServicesComponents(eng::Registry& registry) {
    registry.Register<AdManager>();
    registry.Register<HideAds>();
    registry.Register<HideAllBanners>();
    registry.Register<ShowBanner>();
    registry.Register<Korvane::SocialManager>();
    registry.Register<ShareManager>();
}
