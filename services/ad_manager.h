// The ad manager: the one component every screen asks for full-screen ads and banners.
//
// Reached through AdManager::Instance(). The first AdManager of the run registers itself and
// keeps its object alive across scene loads; a later scene that brings its own copy destroys
// that copy. Every entry point may be called in any state, as often as wanted, and returns at
// once; without the ad networks (no AdPlatform module, as in most tests) nothing is shown.
//
// ShowSequence(n) takes entry n of the editor-set `adSequences`: the entry's networks are used
// in turn; with `skipFirst` the entry's first request of the run shows nothing; an EMPTY turn
// shows nothing and counts as shown; a network that cannot show gives way once to the entry's
// `failOver` (unless that is the same network). Finished rewarded videos of either network pay
// CoinAward::RewardedVideo into the saved "Coins".
//
// Banners: the main banner is requested once and then shown and hidden; the second banner and
// the medium rectangle are requested afresh on every hidden-to-shown change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/ad_platform.h"
#include "services/ad_mob.h"
#include "services/ad_sequence.h"

class AdManager : public eng::Behaviour {
public:
    ENG_COMPONENT(AdManager)
    static void Describe(eng::ClassBuilder<AdManager>& c) {
        c.Field("adSequences", &AdManager::adSequences);
        c.Field("admobBanner", &AdManager::admobBanner);
        c.Field("admobBannerSize", &AdManager::admobBannerSize);
        c.Field("admobBannerSize02", &AdManager::admobBannerSize02);
        c.Field("admobBannerPosition", &AdManager::admobBannerPosition);
        c.Field("admobBannerPosition02", &AdManager::admobBannerPosition02);
        c.Field("admobBannerRectanglePosition", &AdManager::admobBannerRectanglePosition);
        c.Field("aSAdmobAppID", &AdManager::aSAdmobAppID);
        c.Field("aSAdmobBannerID", &AdManager::aSAdmobBannerID);
        c.Field("aSAdmobBannerID02", &AdManager::aSAdmobBannerID02);
        c.Field("aSAdmobRectangleBannerID", &AdManager::aSAdmobRectangleBannerID);
        c.Field("aSAdmobInterstitialID", &AdManager::aSAdmobInterstitialID);
        c.Field("aSAdmobRewardedID", &AdManager::aSAdmobRewardedID);
        c.Field("aSZenkoAdsID", &AdManager::aSZenkoAdsID);
        c.Field("RateLinkAndroid", &AdManager::RateLinkAndroid);
        c.Field("MoreLinkAndroid", &AdManager::MoreLinkAndroid);
        c.Field("RateLinkAmazon", &AdManager::RateLinkAmazon);
        c.Field("MoreLinkAmazon", &AdManager::MoreLinkAmazon);
        c.Field("Ad1LinkAndroid", &AdManager::Ad1LinkAndroid);
        c.Field("Ad2LinkAndroid", &AdManager::Ad2LinkAndroid);
        c.Field("PrivacyPLink", &AdManager::PrivacyPLink);
        c.Field("isAmazon", &AdManager::isAmazon);
        c.Receiver("ShowSequence", &AdManager::ShowSequence);
        c.Receiver("ShowBanner", &AdManager::ShowBanner);
        c.Receiver("HideBanner", &AdManager::HideBanner);
        c.Receiver("ShowBanner02", &AdManager::ShowBanner02);
        c.Receiver("HideBanner02", &AdManager::HideBanner02);
        c.Receiver("ShowAdmobBannerRectangle", &AdManager::ShowAdmobBannerRectangle);
        c.Receiver("HideAdmobBannerRectangle", &AdManager::HideAdmobBannerRectangle);
        c.Receiver("RewardedAdReward", &AdManager::RewardedAdReward);
    }

    // [SECTION] Editor-set fields
    std::vector<AdSequence> adSequences = DefaultSequences();  ///< the numbered sequences; the game asks for 0, 1 and 2
    bool admobBanner = true;              ///< whether the main banner is used at all
    BannerSize admobBannerSize = BannerSize::Banner;
    BannerSize admobBannerSize02 = BannerSize::Banner;  ///< kept for the level data; the second banner is always standard
    eng::AdPosition admobBannerPosition = eng::AdPosition::Bottom;
    eng::AdPosition admobBannerPosition02 = eng::AdPosition::Bottom;  ///< at the top it would cover the menu's top bar
    eng::AdPosition admobBannerRectanglePosition = eng::AdPosition::BottomLeft;
    std::string aSAdmobAppID, aSAdmobBannerID, aSAdmobBannerID02, aSAdmobRectangleBannerID, aSAdmobInterstitialID,
        aSAdmobRewardedID, aSZenkoAdsID;
    std::string RateLinkAndroid, MoreLinkAndroid, RateLinkAmazon, MoreLinkAmazon, Ad1LinkAndroid, Ad2LinkAndroid,
        PrivacyPLink;
    bool isAmazon = false;  ///< the second store's rate and more links

    // Links for other components, filled at first activation
    std::string RateLink, MoreLink, Ad1Link, Ad2Link, PrivacyLink;

    /// Pause and menu (0) and mission end (1): an interstitial every other time, the second
    /// network's video when it is not ready; rewarded video (2): the first network's, else the second's.
    static std::vector<AdSequence> DefaultSequences();

    /// The registered manager of the run, or null before the first scene made one.
    static AdManager* Instance();

    AdManager();
    ~AdManager() override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // [SECTION] Full-screen ads
    void ShowSequence(int32_t sequenceId);
    bool showAdNetwork(AdNetwork network);
    bool ShowAdmobInterstitial();
    bool ShowZenkoAds();
    bool ShowZenkoRewardedVideo(const std::string& zone);
    bool ShowAdmobRewardedVideo();
    void initializeAdmobInterstitial();
    void initializeZenkoAds();
    void RequestRewardBasedVideo();
    void initAdNetwork(AdNetwork network);
    void ShowFailover(AdNetwork current, AdNetwork failOver);
    void ShowDefaultFailover(AdNetwork current);

    // [SECTION] Banners
    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();
    void initializeAdmobBanner();
    void initializeAdmobBanner02();
    void initializeAdmobBannerRectangle();

    // [SECTION] Rewards and set-up
    void initialize();
    void RewardedAdReward();
    void AdCallbackhandler(eng::ShowResult result);
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    // [SECTION] What has been asked for (tests and the log)
    bool mainBannerShown() const { return mainBannerAsked_; }
    bool banner02Shown() const { return isShowingBanner02; }
    bool rectangleShown() const { return isShowingRectangle; }
    int sequencesShown() const { return sequencesHandled_; }
    int lastSequence() const { return lastSequence_; }
    int32_t currentSequence() const { return currentSeqNum; }
    AdMob* wrapper() { return adMob.get(); }

private:
    eng::AdPlatform* platform() const;
    /// Logs a banner's change of state ("AdManager: second banner shown").
    void NoteBanner(bool& state, bool on, const char* name);
    bool mainBannerAsked_ = false;
    int sequencesHandled_ = 0;
    int lastSequence_ = -1;

    int32_t currentSeqNum = 0;
    bool isShowingBanner02 = false;
    bool isShowingRectangle = false;
    eng::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    bool initialized = false;
    std::string admobBannerID, admobBannerID02, admobInterstitialID, zenkoAdsID;
    bool initAdmobBanner = false, initAdmobInterstitial = false;
    static inline AdManager* _instance = nullptr;  // the one manager of the process, as callers expect
    std::unique_ptr<AdMob> adMob;
};
