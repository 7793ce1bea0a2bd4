/*
 * Shows the game's ads and pays coins for rewarded videos. Full-screen ads go from ShowSequence,
 * which picks the network whose turn it is, through showAdNetwork to one method for each network;
 * a false result moves on to the sequence's failOver. Banners have their own show and hide pairs,
 * with flags that keep repeated calls from requesting again. One manager is current through
 * _instance, and initialize must have built adMob and copied the ad IDs before anything is shown,
 * so the public entry points call it when needed.
 */
#include "services/ad_manager.h"

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "state/protocol.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

AdManager::AdManager() = default;

std::vector<AdSequence> AdManager::DefaultSequences() {
    AdSequence between;
    // The two entries take turns: one call shows the interstitial, the next shows nothing. EMPTY
    // counts as success, so its turn does not fall through to failOver.
    between.adSequence = {AdNetwork::ADMOBINTERSTITIAL, AdNetwork::EMPTY};
    between.failOver = AdNetwork::ZENKOADS;
    AdSequence rewarded;
    rewarded.adSequence = {AdNetwork::ADMOBREWARDEDVIDEO};
    rewarded.failOver = AdNetwork::ZENKOADSREWARDEDVIDEO;
    rewarded.skipFirst = false;  // the player asked for this one
    // The position in this list is the sequenceId that ShowSequence takes: 0 and 1 behave alike
    // but keep separate counters, 2 is the rewarded video.
    return {between, between, rewarded};
}

// Updates the caller's flag through the reference and logs only a change, so a banner call
// repeated every frame writes one line.
void AdManager::NoteBanner(bool& state, bool on, const char* name) {
    if (state == on) return;
    state = on;
    log().Info("AdManager: {} banner {}", name, on ? "shown" : "hidden");
}
AdManager::~AdManager() {
    // The check matters for a duplicate: destroying it must not clear the pointer to the manager
    // that stays.
    if (_instance == this) _instance = nullptr;
}

AdManager* AdManager::Instance() {
    // initialize does its work once; calling it again would only repeat its log line, and some
    // callers ask for the manager every frame
    if (_instance && !_instance->initialized) _instance->initialize();
    // Null until a manager has been created, and again after the current one is destroyed.
    return _instance;
}

eng::AdPlatform* AdManager::platform() const { return engine().Get<eng::AdPlatform>(); }

// [SECTION] Lifecycle

void AdManager::OnCreate() {
    if (_instance && _instance != this) {
        // the scene brought its own copy; the manager of the run stays
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    initialize();
    engine().DontDestroyOnLoad(&gameObject());
}

void AdManager::OnStart() {
    // A duplicate that OnCreate has marked for destruction stops here, before it can replace the
    // callbacks of the manager that stays.
    if (_instance && _instance != this) return;
    _instance = this;
    initialize();
    engine().DontDestroyOnLoad(&gameObject());
    if (eng::AdPlatform* ads = platform()) {
        ads->Initialize(aSAdmobAppID);
        // Must be set before the request below, because RequestRewardBasedVideo does nothing while
        // the pointer is null.
        rewardBasedVideo = &ads->rewardBasedVideo();
        RequestRewardBasedVideo();
        // The platform's video object keeps this callback, so it goes through a Ref and does
        // nothing once that gives null.
        rewardBasedVideo->onRewarded = [self = eng::Ref<AdManager>(this)] {
            if (AdManager* m = self.get()) m->HandleRewardBasedVideoRewarded();
        };
        rewardBasedVideo->onClosed = [self = eng::Ref<AdManager>(this)] {
            if (AdManager* m = self.get()) m->HandleRewardBasedVideoClosed();
        };
    }
    RateLink = isAmazon ? RateLinkAmazon : RateLinkAndroid;
    MoreLink = isAmazon ? MoreLinkAmazon : MoreLinkAndroid;
    Ad1Link = Ad1LinkAndroid;
    Ad2Link = Ad2LinkAndroid;
    PrivacyLink = PrivacyPLink;
}

void AdManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// Does its work once; later calls only log. It is reached from OnCreate, OnStart, Instance and the
// show and hide methods, whichever comes first.
void AdManager::initialize() {
    log().Info("initialize called...");
    if (initialized) return;
    adMob = std::make_unique<AdMob>(platform(), log());
    admobBannerID = aSAdmobBannerID;
    admobBannerID02 = aSAdmobBannerID02;
    admobInterstitialID = aSAdmobInterstitialID;
    zenkoAdsID = aSZenkoAdsID;
    // Comes after the IDs and adMob are set, since the banner request reads both.
    if (admobBanner) initializeAdmobBanner();
    initialized = true;
}

// [SECTION] Full-screen ads

void AdManager::ShowSequence(int32_t sequenceId) {
    // Plays one turn of a sequence. An unknown id changes nothing; a known one becomes the current
    // sequence and is counted even when no ad follows.
    if (!initialized) initialize();
    if (sequenceId < 0 || sequenceId >= static_cast<int32_t>(adSequences.size())) return;  // no such sequence
    currentSeqNum = sequenceId;
    lastSequence_ = sequenceId;
    ++sequencesHandled_;
    AdSequence& e = adSequences[static_cast<size_t>(sequenceId)];
    if (e.adSequence.empty()) return;  // the level data is checked for this; stay safe anyway
    // A counter outside the list starts over: 2 with two entries becomes 0.
    if (e.Count() < 0 || e.Count() >= static_cast<int32_t>(e.adSequence.size())) e.SetCount(0);
    AdNetwork n = e.adSequence[static_cast<size_t>(e.Count())];
    // Returns before the counter moves, so a skipped call does not use up its entry. With
    // {interstitial, EMPTY} at 0, the skipped call leaves 0, the next shows the interstitial and
    // stores 1, and the one after shows nothing and wraps to 0.
    if (e.skipFirst && e.IsFirst()) return;
    e.SetCount((e.Count() + 1) % static_cast<int32_t>(e.adSequence.size()));
    // The counter has already moved, so this number is the next turn's while the name logged below
    // is this turn's.
    log().Info("{}", e.Count());
    log().Info("{}", AdNetworkName(n));
    // There is one fallback at most, and its result is not looked at. A failOver equal to the
    // network just tried is left out, as it would only repeat the attempt.
    if (!showAdNetwork(n) && e.failOver != n) showAdNetwork(e.failOver);
}

// True means the turn is settled; false lets ShowSequence try the fallback.
bool AdManager::showAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL: return ShowAdmobInterstitial();
        case AdNetwork::ZENKOADS: return ShowZenkoAds();
        case AdNetwork::ADMOBREWARDEDVIDEO: return ShowAdmobRewardedVideo();
        case AdNetwork::ZENKOADSREWARDEDVIDEO: return ShowZenkoRewardedVideo("rewardedVideo");
        default: return true;  // EMPTY: a turn without an ad
    }
}

bool AdManager::ShowAdmobInterstitial() {
    initializeAdmobInterstitial();
    return adMob && adMob->ShowInterstitial();
}

bool AdManager::ShowZenkoAds() {
    initializeZenkoAds();
    eng::AdPlatform* ads = platform();
    if (!ads || !ads->videoSupported() || !ads->IsVideoReady()) return false;
    // No callback is passed, so this ad pays no coins, unlike the rewarded video below.
    ads->ShowVideo("", nullptr);
    return true;
}

bool AdManager::ShowZenkoRewardedVideo(const std::string& zone) {
    eng::AdPlatform* ads = platform();
    if (!ads || !ads->IsVideoReady(zone)) return false;
    ads->ShowVideo(zone, [self = eng::Ref<AdManager>(this)](eng::ShowResult r) {
        if (AdManager* m = self.get()) m->AdCallbackhandler(r);
    });
    return true;
}

// When no video is loaded, this asks for one for a later call and returns false, so the fallback
// gets its chance now.
bool AdManager::ShowAdmobRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return true;
    }
    RequestRewardBasedVideo();
    return false;
}

void AdManager::initializeAdmobInterstitial() {
    if (initAdmobInterstitial) return;
    initAdmobInterstitial = true;
    if (adMob) adMob->RequestInterstitial(admobInterstitialID);
}

void AdManager::initializeZenkoAds() {
    eng::AdPlatform* ads = platform();
    // Asks the platform instead of keeping a flag here, so a start made elsewhere counts too.
    if (ads && ads->videoSupported() && !ads->videoInitialized()) ads->InitializeVideo(zenkoAdsID);
}

void AdManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(eng::AdRequest{}, aSAdmobRewardedID);
}

// Prepares a network without showing anything. Both ZENKOADS kinds share one video start.
void AdManager::initAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL: initializeAdmobInterstitial(); break;
        case AdNetwork::ZENKOADS:
        case AdNetwork::ZENKOADSREWARDEDVIDEO: initializeZenkoAds(); break;
        case AdNetwork::ADMOBREWARDEDVIDEO: RequestRewardBasedVideo(); break;
        default: break;
    }
}

void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
    if (failOver != current) showAdNetwork(failOver);
}

void AdManager::ShowDefaultFailover(AdNetwork current) {
    // currentSeqNum is the last id ShowSequence accepted; an index outside the list means there is
    // no fallback to show.
    if (currentSeqNum < 0 || currentSeqNum >= static_cast<int32_t>(adSequences.size())) return;
    ShowFailover(current, adSequences[static_cast<size_t>(currentSeqNum)].failOver);
}

// [SECTION] Banners

void AdManager::ShowBanner() {
    if (!initialized) initialize();
    if (!admobBanner || !adMob) return;
    // Records that the banner was asked for, whether or not a view exists yet.
    NoteBanner(mainBannerAsked_, true, "main");
    initializeAdmobBanner();
    if (adMob->bannerView) adMob->bannerView->Show();
}

void AdManager::HideBanner() {
    if (!initialized) initialize();
    NoteBanner(mainBannerAsked_, false, "main");
    // The view is only hidden and initAdmobBanner stays set, so the next ShowBanner does not
    // request another.
    if (adMob && adMob->bannerView) adMob->bannerView->Hide();
}

void AdManager::ShowBanner02() {
    if (!initialized) initialize();
    // This flag is the only guard here: initializeAdmobBanner02 keeps none, so each change from
    // hidden to shown makes a request.
    if (isShowingBanner02 || !adMob) return;
    initializeAdmobBanner02();
    if (adMob->bannerView02) adMob->bannerView02->Show();
    NoteBanner(isShowingBanner02, true, "second");
}

void AdManager::HideBanner02() {
    if (!initialized) initialize();
    if (adMob && adMob->bannerView02) adMob->bannerView02->Hide();
    NoteBanner(isShowingBanner02, false, "second");
}

void AdManager::ShowAdmobBannerRectangle() {
    if (!initialized) initialize();
    // Works like the second banner: requested again at each show that follows a hide.
    if (isShowingRectangle || !adMob) return;
    initializeAdmobBannerRectangle();
    if (adMob->bannerViewRectangle) adMob->bannerViewRectangle->Show();
    NoteBanner(isShowingRectangle, true, "rectangle");
}

void AdManager::HideAdmobBannerRectangle() {
    if (!initialized) initialize();
    if (adMob && adMob->bannerViewRectangle) adMob->bannerViewRectangle->Hide();
    // Cleared even without a view, so a later show is not blocked.
    NoteBanner(isShowingRectangle, false, "rectangle");
}

void AdManager::initializeAdmobBanner() {
    if (initAdmobBanner || !adMob) return;
    eng::AdSize size;
    switch (admobBannerSize) {
        case BannerSize::Banner: size = eng::AdSize::Banner(); break;
        case BannerSize::MediumRectangle: size = eng::AdSize::MediumRectangle(); break;
        case BannerSize::IABBanner: size = eng::AdSize::IABBanner(); break;
        case BannerSize::Leaderboard: size = eng::AdSize::Leaderboard(); break;
        case BannerSize::SmartBanner: size = eng::AdSize::SmartBanner(); break;
        case BannerSize::AdaptiveBanner: {
            eng::AdPlatform* ads = platform();
            float scale = ads ? ads->deviceScale() : 1.0f;
            // Converts pixels to density-independent units and drops the fraction: 1080 pixels at
            // scale 2.75 give 392. Without a platform the scale is 1 and the pixels are used as
            // they are.
            size = eng::AdSize::AnchoredAdaptive(static_cast<int>(static_cast<float>(eng::ScreenWidth(engine())) / scale));
            break;
        }
        // An unknown size requests nothing and is marked done, so bannerView can still be null
        // after this call; ShowBanner checks for that.
        default: initAdmobBanner = true; return;
    }
    adMob->RequestBanner(admobBannerID, size, admobBannerPosition);
    initAdmobBanner = true;
}

void AdManager::initializeAdmobBanner02() {
    if (adMob) adMob->RequestBanner02(admobBannerID02, eng::AdSize::Banner(), admobBannerPosition02);
}

void AdManager::initializeAdmobBannerRectangle() {
    if (adMob)
        adMob->RequestBannerRectangle(aSAdmobRectangleBannerID, eng::AdSize::MediumRectangle(),
                                      admobBannerRectanglePosition);
}

// [SECTION] Rewards

void AdManager::RewardedAdReward() {
    // Both rewarded networks pay through here. Without a saved store nothing is paid.
    if (auto* store = SavedStore(engine())) AwardCoins(*store, CoinAward::RewardedVideo);
}

void AdManager::AdCallbackhandler(eng::ShowResult result) {
    switch (result) {
        case eng::ShowResult::Failed: log().Info("I swear this has never happened to me before"); break;
        case eng::ShowResult::Skipped: log().Info("Ad skipped. Son, I am dissapointed in you"); break;
        // Only a video watched to the end pays; the other results are just logged.
        case eng::ShowResult::Finished:
            RewardedAdReward();
            log().Info("Ad Finished. Rewarding player...");
            break;
    }
}

// Payment hangs on the reward event, not on closing, so a video closed before the reward pays
// nothing.
void AdManager::HandleRewardBasedVideoRewarded() { RewardedAdReward(); }

// A loaded rewarded video can be shown once, so the next is requested as soon as this one closes.
void AdManager::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }
