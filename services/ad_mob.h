// AdMob: our wrapper of the first ad network. It owns the three banner views and the
// interstitial, logs their events, and retries failed interstitial loads: failures 1 to 20 of
// a run each ask for a new one at once, the 21st gives interstitials up for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/ad_platform.h"

namespace eng {
class Logger;
}

class AdMob {
public:
    AdMob(eng::AdPlatform* platform, eng::Logger& log) : platform_(platform), log_(log) {}

    std::shared_ptr<eng::BannerView> bannerView;
    std::shared_ptr<eng::BannerView> bannerView02;
    std::shared_ptr<eng::BannerView> bannerViewRectangle;

    /// A request with the one extra every load carries ("color_bg" = "9B30FF").
    static eng::AdRequest createAdRequest();

    void RequestBanner(const std::string& id, eng::AdSize size, eng::AdPosition position);
    void RequestBanner02(const std::string& id, eng::AdSize size, eng::AdPosition position);
    void RequestBannerRectangle(const std::string& id, eng::AdSize size, eng::AdPosition position);
    void RequestInterstitial(const std::string& id);
    void ReinitializeIterstitial();
    /// Shows the loaded interstitial once; false when there is none, it was shown, or interstitials stopped.
    bool ShowInterstitial();

    bool interstitialStoppedForRun() const { return interstitialStopped; }
    int32_t interstitialFailures() const { return interstitialFailedCounter; }

private:
    void HandleInterstitialFailedToLoad(const std::string& message);

    eng::AdPlatform* platform_;  // null without the network stand-in: every request is dropped
    eng::Logger& log_;
    std::shared_ptr<eng::InterstitialAd> interstitial;
    bool interstitialShowed = false;
    bool interstitialStopped = false;
    int32_t interstitialFailedCounter = 0;  // over the whole run, never reset
    std::string interstitialID;
};
