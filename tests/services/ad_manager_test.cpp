#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "services/ad_manager.h"

namespace {

TEST(AdManager, OneInstancePersistsAndLaterCopiesGoAway) {
    eng::Engine e;
    auto* first = e.CreateObject("Ads")->AddComponent<AdManager>();
    first->RateLinkAndroid = "https://example.org/store";
    e.Tick(0.02f);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(first->RateLink, "https://example.org/store");

    eng::Ref<eng::GameObject> copy = e.CreateObject("Ads");
    copy->AddComponent<AdManager>();
    e.Tick(0.02f);
    EXPECT_FALSE(copy) << "a scene's own copy is dropped";
    EXPECT_EQ(AdManager::Instance(), first);

    e.Destroy(&first->gameObject());
    e.Tick(0.02f);
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

TEST(AdManager, EntryPointsWorkInAnyStateAndKeepBannerStates) {
    eng::Engine e;
    auto* ads = e.CreateObject("Ads")->AddComponent<AdManager>();
    e.log().StartCapture();
    ads->HideBanner();  // never shown: nothing happens
    ads->HideBanner02();
    EXPECT_TRUE(e.log().Captured().empty());
    ads->ShowBanner();
    ads->ShowBanner();
    ads->ShowAdmobBannerRectangle();
    EXPECT_TRUE(ads->mainBannerShown());
    EXPECT_TRUE(ads->rectangleShown());
    EXPECT_FALSE(ads->banner02Shown());
    EXPECT_EQ(e.log().Captured().size(), 2u) << "one line per change";

    ads->ShowSequence(7);  // no such sequence
    ads->ShowSequence(-1);
    EXPECT_EQ(ads->sequencesShown(), 0);
    ads->ShowSequence(1);
    EXPECT_EQ(ads->sequencesShown(), 1);
    EXPECT_EQ(ads->lastSequence(), 1);
    e.Destroy(&ads->gameObject());
    e.Tick(0.02f);
}

}  // namespace
