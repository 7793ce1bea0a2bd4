// Banner layouts for a screen: put one on the screen's object, and on its first activation it
// asks the ad manager once for that layout.
//
//   HideAds         hides the rectangle banner
//   HideAllBanners  hides the rectangle, the main and the second banner
//   ShowBanner      shows the second banner and hides the main one
#pragma once

#include "platform/core/behaviour.h"

class HideAds : public eng::Behaviour {
public:
    ENG_COMPONENT(HideAds)
    void OnStart() override;
};

class HideAllBanners : public eng::Behaviour {
public:
    ENG_COMPONENT(HideAllBanners)
    void OnStart() override;
};

class ShowBanner : public eng::Behaviour {
public:
    ENG_COMPONENT(ShowBanner)
    void OnStart() override;
};
