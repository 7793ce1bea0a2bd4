/*
 * Switches banner ads on or off as a screen object starts, through direct calls to the ad manager;
 * without a manager nothing happens.
 */
#include "services/banner_components.h"

#include "services/ad_manager.h"

void HideAds::OnStart() {
    if (AdManager* ads = AdManager::Instance()) ads->HideAdmobBannerRectangle();
}

void HideAllBanners::OnStart() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->HideAdmobBannerRectangle();
        ads->HideBanner();
        ads->HideBanner02();
    }
}

void ShowBanner::OnStart() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowBanner02();
        ads->HideBanner();
    }
}
