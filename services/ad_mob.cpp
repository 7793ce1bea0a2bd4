/*
 * Creates ad objects through the platform and starts their loads. Showing and hiding banners is
 * left to the caller, while the interstitial runs a cycle here: it is loaded, shown once, and
 * replaced through ReinitializeIterstitial when it closes or fails to load, until too many
 * failures stop it.
 */
#include "services/ad_mob.h"

#include "platform/core/log.h"

eng::AdRequest AdMob::createAdRequest() { return eng::AdRequest{{{"color_bg", "9B30FF"}}}; }

void AdMob::RequestBanner(const std::string& id, eng::AdSize size, eng::AdPosition position) {
    if (!platform_) return;
    bannerView = platform_->CreateBanner(id, size, position);
    // The handlers capture the logger rather than `this`, so they do not depend on the wrapper's
    // lifetime, only on the logger's.
    eng::Logger& log = log_;
    bannerView->events.onLoaded = [&log] { log.Info("HandleAdLoaded event received."); };
    bannerView->events.onFailedToLoad = [&log](const std::string& message) {
        log.Info("HandleFailedToReceiveAd event received with message: {}", message);
    };
    bannerView->events.onOpening = [&log] { log.Info("HandleAdOpened event received"); };
    bannerView->events.onClosed = {[&log] { log.Info("HandleAdClosing event received"); },
                                   [&log] { log.Info("HandleAdClosed event received"); }};
    bannerView->events.onLeavingApplication = [&log] { log.Info("HandleAdLeftApplication event received"); };
    bannerView->LoadAd(createAdRequest());
}

void AdMob::RequestBanner02(const std::string& id, eng::AdSize size, eng::AdPosition position) {
    if (!platform_) return;
    // Each call replaces the view and gives up the wrapper's hold on the previous one.
    bannerView02 = platform_->CreateBanner(id, size, position);
    bannerView02->LoadAd(createAdRequest());
}

void AdMob::RequestBannerRectangle(const std::string& id, eng::AdSize size, eng::AdPosition position) {
    if (!platform_) return;
    bannerViewRectangle = platform_->CreateBanner(id, size, position);
    bannerViewRectangle->LoadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& id) {
    // Kept for ReinitializeIterstitial, which passes this same string back in; the self-assignment
    // is harmless.
    interstitialID = id;
    interstitialShowed = false;
    if (!platform_) return;
    interstitial = platform_->CreateInterstitial(id);
    eng::Logger& log = log_;
    interstitial->events.onLoaded = [&log] { log.Info("HandleInterstitialLoaded event received."); };
    interstitial->events.onFailedToLoad = [this](const std::string& message) { HandleInterstitialFailedToLoad(message); };
    interstitial->events.onOpening = [&log] { log.Info("HandleInterstitialOpened event received"); };
    interstitial->events.onClosed = {[&log] { log.Info("HandleInterstitialClosing event received"); },
                                     [this] {
                                         log_.Info("HandleInterstitialClosed event received");
                                         ReinitializeIterstitial();
                                     }};
    interstitial->events.onLeavingApplication = [&log] { log.Info("HandleInterstitialLeftApplication event received"); };
    // Loading comes last, so even an event raised during the call finds its handler attached.
    interstitial->LoadAd(createAdRequest());
}

void AdMob::ReinitializeIterstitial() {
    if (interstitial) interstitial->Destroy();
    RequestInterstitial(interstitialID);
    interstitialShowed = false;
}

bool AdMob::ShowInterstitial() {
    // interstitialShowed is cleared by the next RequestInterstitial, interstitialStopped never;
    // both cases log the same text.
    if (interstitialShowed || interstitialStopped) {
        log_.Info("Interstitial already showed");
        return false;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        interstitialShowed = true;
        return true;
    }
    log_.Info("Interstitial is not ready yet.");
    return false;
}

void AdMob::HandleInterstitialFailedToLoad(const std::string& message) {
    log_.Info("HandleInterstitialFailedToLoad event received with message: {}", message);
    log_.Info("AdFailedToLoadEventArgs: {}", message);
    // Holds the count before this failure: the 20th gives 19 and still retries, the 21st gives 20
    // and stops. Retries have no delay, so this limit is also what ends the chain if every load
    // fails.
    int32_t failuresBefore = interstitialFailedCounter++;
    if (failuresBefore > 19) interstitialStopped = true;
    else ReinitializeIterstitial();
}
