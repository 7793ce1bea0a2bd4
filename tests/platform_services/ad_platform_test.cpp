// The stand-ins' own behaviour: reachability from the network interfaces, loads that answer as
// the settings say, overlays that block and close, rewarded videos that count only when watched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/services/ad_platform.h"
#include "platform/services/reachability.h"
#include "platform/services/service_settings.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

TEST(Reachability, AnInterfaceThatIsUpAndNotTheLoopbackMakesANetwork) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path net = fs::temp_directory_path() / ("tb_net_" + std::to_string(::getpid()));
    struct Case {
        const char* interface;
        const char* state;
        eng::NetworkReachability expected;
    };
    for (Case c : {Case{"lo", "up", eng::NetworkReachability::NotReachable},
                   Case{"eth0", "down", eng::NetworkReachability::NotReachable},
                   Case{"wlan0", "up", eng::NetworkReachability::ReachableViaLocalAreaNetwork}}) {
        // Interfaces pile up from case to case: the last one sees lo up, eth0 down and wlan0 up,
        // and a single usable interface is enough.
        fs::create_directories(net / c.interface);
        // The temporary stream closes at the end of this statement, so the state is on disk before
        // it is read.
        std::ofstream(net / c.interface / "operstate") << c.state << "\n";
        EXPECT_EQ(eng::SystemReachability(net), c.expected) << c.interface << " " << c.state;
    }
    EXPECT_EQ(eng::SystemReachability(net / "missing"), eng::NetworkReachability::NotReachable);
    fs::remove_all(net);
}

class AdPlatformTest : public ::testing::Test {
protected:
    AdPlatformTest() {
        settings = world.AddServiceSettings();
        ads = world.AddAdPlatform();
    }
    void Frame(float dt = 0.1f) { engine.Tick(dt); }
    test_support::TestWorld world;
    // Bound to a member of world, so world must stay declared above it.
    eng::Engine& engine = world.engine;
    eng::ServiceSettings* settings = nullptr;
    eng::AdPlatform* ads = nullptr;
};

TEST_F(AdPlatformTest, LoadsAnswerOnTheNextFrameLateOrNeverAsTheSettingsSay) {
    struct Case {
        eng::ServiceAnswer answer;
        int framesToLoad;  // -1: fails
    };
    // At 0.1 a frame this takes five frames, and the answer is expected about the sixth. Summed
    // float steps may shift that by one, hence the tolerance for Late alone.
    settings->lateSeconds = 0.5f;
    for (Case c : {Case{eng::ServiceAnswer::Succeed, 1}, Case{eng::ServiceAnswer::Late, 6}, Case{eng::ServiceAnswer::Fail, -1}}) {
        settings->answer = c.answer;
        auto ad = ads->CreateInterstitial("unit");
        int loadedAfter = -1;
        std::string failure;
        ad->events.onFailedToLoad = [&](const std::string& message) { failure = message; };
        ad->LoadAd({});
        EXPECT_FALSE(ad->IsLoaded()) << "nothing answers from inside the call";
        // Ten frames outlast the late answer; a load that fails leaves loadedAfter at -1, which is
        // the value its case expects.
        for (int frame = 1; frame <= 10 && loadedAfter < 0; ++frame) {
            Frame();
            if (ad->IsLoaded()) loadedAfter = frame;
        }
        EXPECT_NEAR(loadedAfter, c.framesToLoad, c.answer == eng::ServiceAnswer::Late ? 1 : 0);
        EXPECT_EQ(failure.empty(), c.framesToLoad >= 0);
    }
}

TEST_F(AdPlatformTest, AnInterstitialCoversTheScreenUntilClosedAndThenReportsClosed) {
    auto ad = ads->CreateInterstitial("unit");
    int closed = 0;
    // Two handlers on one event: both must run, so a single closing counts 2.
    ad->events.onClosed = {[&] { ++closed; }, [&] { ++closed; }};
    ad->LoadAd({});
    Frame();
    ad->Show();
    EXPECT_TRUE(ads->overlayShowing());
    ASSERT_TRUE(ads->overlayCloseButton());
    EXPECT_FALSE(ad->IsLoaded()) << "shown once";
    ads->CloseOverlay();
    Frame();
    EXPECT_FALSE(ads->overlayShowing());
    EXPECT_EQ(closed, 2);
}

TEST_F(AdPlatformTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    settings->videoSeconds = 1;
    // One time on each side of the one-second video, far enough from it that rounding in the
    // summed frame times can't change the outcome.
    for (float watched : {0.5f, 1.2f}) {
        eng::RewardBasedVideoAd& video = ads->rewardBasedVideo();
        int rewarded = 0, closed = 0;
        // Set again in each pass, because the handlers hold references to that pass's own
        // counters.
        video.onRewarded = [&] { ++rewarded; };
        video.onClosed = [&] { ++closed; };
        video.LoadAd({}, "unit");
        Frame();
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        for (float t = 0; t < watched; t += 0.1f) Frame();
        ads->CloseOverlay();
        Frame();
        // A second frame gives a repeated report the chance to show up; closed must still be 1.
        Frame();
        EXPECT_EQ(rewarded, watched > 1 ? 1 : 0) << "watched " << watched;
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(AdPlatformTest, TheSecondNetworksVideoResultSaysSkippedWhenClosedEarly) {
    settings->videoSeconds = 1;
    EXPECT_FALSE(ads->IsVideoReady("rewardedVideo")) << "not started yet";
    ads->InitializeVideo("game");
    Frame();
    ASSERT_TRUE(ads->IsVideoReady("rewardedVideo"));
    // Starts as a value the test doesn't expect, so Skipped can only have come from the callback.
    eng::ShowResult result = eng::ShowResult::Failed;
    ads->ShowVideo("rewardedVideo", [&](eng::ShowResult r) { result = r; });
    // Only 0.1 of the one-second video has played when the overlay closes.
    Frame();
    ads->CloseOverlay();
    Frame();
    EXPECT_EQ(result, eng::ShowResult::Skipped);
}

}  // namespace
