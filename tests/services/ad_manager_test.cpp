// The ad manager over the ad-network stand-ins: sequences, failover, banners, interstitial
// retries and rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/ad_manager.h"
#include "services/banner_components.h"
#include "state/saved_keys.h"
#include "tests/support/test_world.h"

namespace {

// Drives the manager and the ad platform by engine ticks of 0.02 s. Loads and callbacks arrive
// during a tick, so the tests put a Frame() between a request and its result.
class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        settings = world.AddServiceSettings();
        settings->videoSeconds = 1;
        ads = world.AddAdPlatform();
        prefs = &world.AddPrefs(saves.path / "preferences.txt")->store();
    }
    // Destroys the manager while the world still exists and ticks once so the removal takes
    // effect. A test that destroys it earlier must set manager to null, or this would use a dead
    // object.
    ~AdManagerTest() override {
        if (manager) engine.Destroy(&manager->gameObject());
        Frame();
        prefs->DeleteAll();
    }
    // The component is added to an inactive object so that its sequences are in place when
    // activation starts it. The frame afterwards lets its start-up requests go out.
    AdManager* Make(std::vector<AdSequence> sequences) {
        eng::GameObject* o = engine.CreateObject("Ads");
        o->SetActive(false);
        manager = o->AddComponent<AdManager>();
        manager->adSequences = std::move(sequences);
        o->SetActive(true);
        Frame();
        return manager;
    }
    static AdSequence Entry(std::vector<AdNetwork> networks, AdNetwork failOver, bool skipFirst) {
        AdSequence e;
        e.adSequence = std::move(networks);
        e.failOver = failOver;
        e.skipFirst = skipFirst;
        return e;
    }
    void Frame(float dt = 0.02f) { engine.Tick(dt); }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, since the division can land just under a whole
        // number: 1.3 s gives 65 frames and 0.4 s gives 20.
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) Frame();
    }
    // Counts captured lines equal to the whole text, not lines that contain it, and reaches back
    // to the last ClearCaptured().
    long Count(std::string_view line) {
        const auto& lines = engine.log().Captured();
        return std::count(lines.begin(), lines.end(), line);
    }

    test_support::TempFolder saves{"tb-ads"};  // declared first: it outlives the world's store
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::ServiceSettings* settings = nullptr;
    eng::AdPlatform* ads = nullptr;
    eng::PreferencesStore* prefs = nullptr;
    AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, OneInstancePersistsAndLaterCopiesGoAway) {
    AdManager* first = Make(AdManager::DefaultSequences());
    EXPECT_EQ(AdManager::Instance(), first);
    // A Ref turns null when its object is destroyed, which is what the check below reads; a plain
    // pointer would dangle.
    eng::Ref<eng::GameObject> copy = engine.CreateObject("Ads");
    copy->AddComponent<AdManager>();
    Frame();
    EXPECT_FALSE(copy) << "a scene's own copy is dropped";
    EXPECT_EQ(AdManager::Instance(), first);
}

TEST_F(AdManagerTest, SkipFirstThenInterstitialWithFailoverThenAnEmptyTurnThenTheInterstitialAgain) {
    AdManager* m = Make({Entry({AdNetwork::ADMOBINTERSTITIAL, AdNetwork::EMPTY}, AdNetwork::ZENKOADS, true)});
    m->ShowSequence(0);  // 1st: nothing, and the position stays
    EXPECT_EQ(ads->interstitialLoads(), 0);
    EXPECT_FALSE(ads->videoInitialized());

    m->ShowSequence(0);  // 2nd: the interstitial is only just requested, so the second network is tried
    EXPECT_EQ(ads->interstitialLoads(), 1);
    EXPECT_EQ(Count("Interstitial is not ready yet."), 1);
    EXPECT_TRUE(ads->videoInitialized()) << "failed over to the second network";
    EXPECT_FALSE(ads->overlayShowing());
    Frame();
    Frame();  // both networks have loaded now
    // Without a ready video the next step would prove nothing, because no overlay could appear
    // either way.
    ASSERT_TRUE(ads->IsVideoReady());

    m->ShowSequence(0);  // 3rd: EMPTY counts as shown, so the ready video is not used
    EXPECT_FALSE(ads->overlayShowing());

    m->ShowSequence(0);  // 4th: the interstitial
    EXPECT_TRUE(ads->overlayShowing());
    // The position wraps at the end of the two-entry list: the second call moves it from 0 to 1,
    // the third back to 0 and the fourth to 1. A plain tally of turns would give 3.
    EXPECT_EQ(m->adSequences[0].Count(), 1);
}

TEST_F(AdManagerTest, WithoutSkipFirstTheFirstRequestUsesThePositionZero) {
    AdManager* m = Make({Entry({AdNetwork::ZENKOADS, AdNetwork::EMPTY}, AdNetwork::EMPTY, false)});
    m->ShowSequence(0);
    // One call is enough to start the network and move the position to 1; with skipFirst the same
    // call does neither.
    EXPECT_TRUE(ads->videoInitialized());
    EXPECT_EQ(m->adSequences[0].Count(), 1);
}

TEST_F(AdManagerTest, AFailoverToTheSameNetworkIsNotRetried) {
    AdManager* m = Make({Entry({AdNetwork::ADMOBINTERSTITIAL}, AdNetwork::ADMOBINTERSTITIAL, false)});
    m->ShowSequence(0);
    // The line is logged once per attempt, so a failover that tried the same network again would
    // give 2.
    EXPECT_EQ(Count("Interstitial is not ready yet."), 1);
}

TEST_F(AdManagerTest, ASequenceNumberBeyondTheListChangesNothing) {
    AdManager* m = Make(AdManager::DefaultSequences());
    // Selects a sequence other than 0 first, so that a bad number falling back to 0 would be
    // noticed.
    m->ShowSequence(1);
    ASSERT_EQ(m->currentSequence(), 1);
    auto counts = m->adSequences[1].Count();
    for (int32_t id : {3, 5, -1}) m->ShowSequence(id);
    EXPECT_EQ(m->currentSequence(), 1);
    EXPECT_EQ(m->adSequences[1].Count(), counts);
    EXPECT_FALSE(ads->overlayShowing());
}

// Only a change from hidden to shown costs a request. Showing the second banner twice adds 1,
// hiding it twice and showing it again adds 1 more, and the rectangle shown twice adds the third.
TEST_F(AdManagerTest, TheSecondAndRectangleBannersAreRequestedOncePerHiddenToShownChange) {
    AdManager* m = Make(AdManager::DefaultSequences());
    const int start = ads->bannerLoads();  // the main banner, requested once at start
    m->ShowBanner02();
    m->ShowBanner02();
    EXPECT_EQ(ads->bannerLoads(), start + 1);
    m->HideBanner02();
    m->HideBanner02();
    m->ShowBanner02();
    EXPECT_EQ(ads->bannerLoads(), start + 2);
    m->ShowAdmobBannerRectangle();
    m->ShowAdmobBannerRectangle();
    EXPECT_EQ(ads->bannerLoads(), start + 3);
    m->ShowBanner();
    m->HideBanner();
    m->ShowBanner();
    EXPECT_EQ(ads->bannerLoads(), start + 3) << "the main banner is only shown and hidden";
    Frame();
    EXPECT_EQ(ads->visibleBanners(), 3);
    // Stops the test before the next line goes through a null view.
    ASSERT_TRUE(m->wrapper()->bannerView02);
    EXPECT_EQ(m->wrapper()->bannerView02->lastRequest().extras.at(0).first, "color_bg");
}

// Does not use Make(), because admobBanner has to be cleared before activation, when the main
// banner would be requested.
TEST_F(AdManagerTest, TheMainBannerStaysOffWhenTheBuildDoesNotUseIt) {
    eng::GameObject* o = engine.CreateObject("Ads");
    o->SetActive(false);
    manager = o->AddComponent<AdManager>();
    manager->admobBanner = false;
    o->SetActive(true);
    Frame();
    manager->ShowBanner();
    Frame();
    EXPECT_EQ(ads->bannerLoads(), 0);
    EXPECT_EQ(ads->visibleBanners(), 0);
}

TEST_F(AdManagerTest, BannerComponentsSetTheirLayoutOnceOnFirstActivation) {
    AdManager* m = Make(AdManager::DefaultSequences());
    // The main banner is switched on first, so finding it off later shows that the component hid
    // it.
    m->ShowBanner();
    m->ShowAdmobBannerRectangle();
    eng::GameObject* screen = engine.CreateObject("Screen");
    screen->AddComponent<ShowBanner>();
    Frame();
    EXPECT_TRUE(m->banner02Shown());
    EXPECT_FALSE(m->mainBannerShown());
    const int loads = ads->bannerLoads();
    // Switching the object off and on is a second activation, which must not apply the layout
    // again.
    screen->SetActive(false);
    screen->SetActive(true);
    Frame();
    EXPECT_EQ(ads->bannerLoads(), loads) << "no second request";
    engine.CreateObject("Other")->AddComponent<HideAllBanners>();
    Frame();
    // The flags are joined by "or", so this passes only when all three banners are off.
    EXPECT_FALSE(m->banner02Shown() || m->rectangleShown() || m->mainBannerShown());
    EXPECT_EQ(ads->visibleBanners(), 0);
}

TEST_F(AdManagerTest, TwentyOneInterstitialFailuresStopInterstitialsForTheRun) {
    settings->answer = eng::ServiceAnswer::Fail;
    AdManager* m = Make(AdManager::DefaultSequences());
    EXPECT_FALSE(m->ShowAdmobInterstitial());
    // The bound of 40 frames ends the loop even if the retries never stop; the flag check after it
    // then fails the test.
    for (int i = 0; i < 40 && !m->wrapper()->interstitialStoppedForRun(); ++i) Frame();
    EXPECT_TRUE(m->wrapper()->interstitialStoppedForRun());
    EXPECT_EQ(m->wrapper()->interstitialFailures(), 21);
    EXPECT_EQ(ads->interstitialLoads(), 21) << "the first request and twenty retries";
    // Another 25 frames show that the stop holds and no retry is still waiting.
    Run(0.5);
    EXPECT_EQ(ads->interstitialLoads(), 21);
    // The service would answer again from here, yet the stop stays in force for the run. The log
    // is cleared so that the single line counted belongs to this last call.
    settings->answer = eng::ServiceAnswer::Succeed;
    engine.log().ClearCaptured();
    EXPECT_FALSE(m->ShowAdmobInterstitial());
    EXPECT_EQ(Count("Interstitial already showed"), 1);
}

TEST_F(AdManagerTest, AClosedInterstitialIsReplacedAtOnce) {
    AdManager* m = Make(AdManager::DefaultSequences());
    // This first call only requests the interstitial and the frame loads it; the next call shows
    // it and uses it up. Closing starts load number 2, which needs a frame of its own before it
    // can be shown.
    m->ShowAdmobInterstitial();
    Frame();
    ASSERT_TRUE(m->ShowAdmobInterstitial());
    EXPECT_FALSE(m->ShowAdmobInterstitial()) << "shown once";
    ads->CloseOverlay();
    Frame();
    EXPECT_EQ(Count("HandleInterstitialClosed event received"), 1);
    EXPECT_EQ(ads->interstitialLoads(), 2);
    Frame();
    EXPECT_TRUE(m->ShowAdmobInterstitial());
}

// Each network is tried on both sides of the 1 s video length: 1.3 s is 65 frames and runs past
// the end, 0.4 s is 20 frames and closes early.
TEST_F(AdManagerTest, FinishedRewardedVideosPayExactlyThousandAndSkippedOnesNothing) {
    struct Case {
        AdNetwork network;
        double watch;  // seconds before the player closes it; videos run 1 s here
        int32_t coins;
        const char* line;
    };
    for (Case c : {Case{AdNetwork::ADMOBREWARDEDVIDEO, 1.3, 1000, nullptr},
                   Case{AdNetwork::ADMOBREWARDEDVIDEO, 0.4, 0, nullptr},
                   Case{AdNetwork::ZENKOADSREWARDEDVIDEO, 1.3, 1000, "Ad Finished. Rewarding player..."},
                   Case{AdNetwork::ZENKOADSREWARDEDVIDEO, 0.4, 0, "Ad skipped. Son, I am dissapointed in you"}}) {
        AdManager* m = Make({Entry({c.network}, AdNetwork::EMPTY, false)});
        // Starts the network's load; the two frames give it time to become ready, or the show
        // below would be refused.
        m->initAdNetwork(c.network);
        Frame();
        Frame();
        // Zeroed after loading and just before the show, so the balance at the end is exactly what
        // this one video paid.
        prefs->SetInt(SavedKeys::Coins, 0);
        engine.log().ClearCaptured();
        ASSERT_TRUE(m->showAdNetwork(c.network)) << AdNetworkName(c.network);
        Run(c.watch);
        ads->CloseOverlay();
        Frame();
        Frame();
        EXPECT_EQ(prefs->GetInt(SavedKeys::Coins), c.coins) << AdNetworkName(c.network) << " watched " << c.watch;
        if (c.line) {
            EXPECT_EQ(Count(c.line), 1) << c.line;
        }
        // The next pass makes a new manager, which would be dropped as a copy while this one
        // lives. The frame completes the removal, and the null keeps the destructor away from it.
        engine.Destroy(&m->gameObject());
        manager = nullptr;
        Frame();
    }
}

TEST_F(AdManagerTest, TheSecondNetworksRewardedVideoIsNotReadyBeforeItIsStarted) {
    AdManager* m = Make(AdManager::DefaultSequences());
    EXPECT_FALSE(m->ShowZenkoRewardedVideo("rewardedVideo"));
    // Asking for a video must not start the network as a side effect.
    EXPECT_FALSE(ads->videoInitialized());
}

TEST_F(AdManagerTest, LinksComeFromTheStoreTheBuildIsFor) {
    for (bool amazon : {false, true}) {
        eng::GameObject* o = engine.CreateObject("Ads");
        o->SetActive(false);
        manager = o->AddComponent<AdManager>();
        // The store flag and both links are set before activation, since RateLink is picked from
        // them as the manager starts.
        manager->isAmazon = amazon;
        manager->RateLinkAndroid = "https://play.example/store";
        manager->RateLinkAmazon = "https://amazon.example/store";
        o->SetActive(true);
        Frame();
        EXPECT_EQ(manager->RateLink, amazon ? "https://amazon.example/store" : "https://play.example/store");
        engine.Destroy(o);
        manager = nullptr;
        Frame();
    }
}

}  // namespace
