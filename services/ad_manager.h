// The ad manager: the one component every screen asks for full-screen ads and banners.
//
// Reached through AdManager::Instance(). The first AdManager of the run registers
// itself and keeps its object alive across scene loads; a later scene that brings
// its own copy destroys that copy. Every entry point may be called in any state,
// as often as wanted, and returns at once.
//
// This is the entry-point layer: it keeps and logs the banner states and the ad
// sequences asked for. The sequences with their networks and failover, the banner
// requests and the coins for finished rewarded videos come with the ad SDK
// stand-ins in platform/services.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

class AdManager : public eng::Behaviour {
public:
    ENG_COMPONENT(AdManager)
    static void Describe(eng::ClassBuilder<AdManager>& c) {
        c.Field("RateLinkAndroid", &AdManager::RateLinkAndroid);
        c.Receiver("ShowSequence", &AdManager::ShowSequence);
        c.Receiver("ShowBanner", &AdManager::ShowBanner);
        c.Receiver("HideBanner", &AdManager::HideBanner);
        c.Receiver("ShowBanner02", &AdManager::ShowBanner02);
        c.Receiver("HideBanner02", &AdManager::HideBanner02);
        c.Receiver("ShowAdmobBannerRectangle", &AdManager::ShowAdmobBannerRectangle);
        c.Receiver("HideAdmobBannerRectangle", &AdManager::HideAdmobBannerRectangle);
    }

    std::string RateLinkAndroid;  ///< store page of the build

    std::string RateLink;         ///< the store page to open for rating, filled at first activation

    /// The registered manager of the run, or null before the first scene made one.
    static AdManager* Instance() { return instance_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowSequence(int32_t sequenceId);
    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();

    bool mainBannerShown() const { return mainBanner_; }
    bool banner02Shown() const { return banner02_; }
    bool rectangleShown() const { return rectangle_; }
    int sequencesShown() const { return sequencesShown_; }
    int lastSequence() const { return lastSequence_; }

private:
    void SetBanner(bool& state, bool on, const char* name);

    static constexpr int kSequences = 3;  // the game asks for 0, 1 and 2
    static inline AdManager* instance_ = nullptr;  // the one manager of the process, as callers expect
    bool mainBanner_ = false;
    bool banner02_ = false;
    bool rectangle_ = false;
    int sequencesShown_ = 0;
    int lastSequence_ = -1;
};
