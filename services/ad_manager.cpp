#include "services/ad_manager.h"

#include "platform/core/engine.h"

void AdManager::OnCreate() {
    if (instance_ && instance_ != this) {
        // the scene brought its own copy; the manager of the run stays
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void AdManager::OnStart() {
    if (instance_ == this) RateLink = RateLinkAndroid;
}

void AdManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void AdManager::ShowSequence(int32_t sequenceId) {
    if (sequenceId < 0 || sequenceId >= kSequences) return;  // the build has no such sequence
    ++sequencesShown_;
    lastSequence_ = sequenceId;
    log().Info("AdManager: sequence {} asked for", sequenceId);
}

void AdManager::SetBanner(bool& state, bool on, const char* name) {
    if (state == on) return;
    state = on;
    log().Info("AdManager: {} banner {}", name, on ? "shown" : "hidden");
}

void AdManager::ShowBanner() { SetBanner(mainBanner_, true, "main"); }
void AdManager::HideBanner() { SetBanner(mainBanner_, false, "main"); }
void AdManager::ShowBanner02() { SetBanner(banner02_, true, "second"); }
void AdManager::HideBanner02() { SetBanner(banner02_, false, "second"); }
void AdManager::ShowAdmobBannerRectangle() { SetBanner(rectangle_, true, "rectangle"); }
void AdManager::HideAdmobBannerRectangle() { SetBanner(rectangle_, false, "rectangle"); }
