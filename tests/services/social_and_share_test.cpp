// Game services (sign-in, scores, achievements) and sharing (screenshot, message, mail link).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <stb/stb_image.h>

#include "services/ad_manager.h"
#include "services/share_manager.h"
#include "services/social_manager.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// The social manager's sign-in state is static and would leak from one test into the next, so it
// is reset both before and after each one.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        Korvane::SocialManager::ResetForTests();
        settings = world.AddServiceSettings();
        // Keeps the shared screenshot inside the temporary folder, which goes away with the test.
        settings->cacheFolder = (folder.path / "cache").string();
    }
    ~ServicesTest() override { Korvane::SocialManager::ResetForTests(); }
    void Frame() { engine.Tick(0.02f); }

    test_support::TempFolder folder{"tb-services"};  // declared first: it outlives the world
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::ServiceSettings* settings = nullptr;
};

TEST_F(ServicesTest, AScoreReportedWhileSignedOutIsDroppedAndStartsASignIn) {
    settings->answer = eng::ServiceAnswer::Late;
    // 0.1 s is about five frames of 0.02 s, so the ten frames below run well past the answer.
    settings->lateSeconds = 0.1f;
    auto* gs = world.AddGameServices((folder.path / "gs.json").string());
    auto* social = engine.CreateObject("Social")->AddComponent<Korvane::SocialManager>();
    // Set after the component exists, which is early enough because the id is first needed when a
    // score is reported.
    social->leaderboardId = "board";
    EXPECT_TRUE(engine.log().CapturedContains("SocialManager >>> IsLoggedIn: False"));
    social->ReportScore(1500);  // the sign-in has not answered yet
    for (int i = 0; i < 10; ++i) Frame();
    // Still empty although the sign-in has succeeded by now: the early score was not queued for
    // later delivery.
    EXPECT_TRUE(gs->Scores("board").empty());
    ASSERT_TRUE(Korvane::SocialManager::signedIn());
    EXPECT_TRUE(engine.log().CapturedContains(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> User authenticated"));

    // The same score goes through once signed in, so the sign-in state alone decided the first
    // outcome.
    social->ReportScore(1500);
    Frame();
    EXPECT_EQ(gs->Scores("board"), std::vector<int64_t>{1500});
    EXPECT_TRUE(engine.log().CapturedContains("Leaderboard score reported, new score is: 1500"));

    // kept in the data folder for the next run
    test_support::TestWorld next;
    // The first world is still open, so the score must have been written to the file when it was
    // reported, not at shutdown.
    eng::GameServices* reopened = next.AddGameServices((folder.path / "gs.json").string());
    EXPECT_EQ(reopened->Scores("board"), std::vector<int64_t>{1500});
}

TEST_F(ServicesTest, AFailedSignInLeavesThePlayerSignedOut) {
    settings->answer = eng::ServiceAnswer::Fail;
    world.AddGameServices();
    engine.CreateObject("Social")->AddComponent<Korvane::SocialManager>();
    Frame();
    EXPECT_FALSE(Korvane::SocialManager::signedIn());
    EXPECT_TRUE(engine.log().CapturedContains("User not authenticated"));
}

TEST_F(ServicesTest, AchievementsUseTheFirstEntryOfTheirNameAndIgnoreUnknownOnes) {
    auto* gs = world.AddGameServices();
    auto* social = engine.CreateObject("Social")->AddComponent<Korvane::SocialManager>();
    // Each entry is an id followed by a name. Two entries share a name to show that the first one
    // wins, and the last has an empty id, which makes it unusable.
    social->achievements = {{"first_id", "FirstBlood"}, {"second_id", "FirstBlood"}, {"", "NoId"}};
    // Lets the sign-in answer arrive before anything is reported.
    Frame();
    social->ReportAchievement("FirstBlood");
    social->ReportAchievement("NoId");
    // Differs from the entry only in case, and names are compared exactly.
    social->ReportAchievement("firstblood");
    Frame();
    EXPECT_DOUBLE_EQ(gs->Progress("first_id"), 100.0);
    EXPECT_DOUBLE_EQ(gs->Progress("second_id"), 0.0);
    EXPECT_TRUE(engine.log().CapturedContains("first_id achievement Progress: True"));
}

TEST_F(ServicesTest, ASecondManagerIsRemovedAtItsCreation) {
    world.AddGameServices();
    auto* first = engine.CreateObject("Social")->AddComponent<Korvane::SocialManager>();
    // Held by Ref so that its removal can be seen as null after the frame.
    eng::Ref<eng::GameObject> second = engine.CreateObject("Social2");
    second->AddComponent<Korvane::SocialManager>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Korvane::SocialManager::Instance(engine), first);
}

TEST_F(ServicesTest, TwoSharesGiveTheSameMessageAndTheSecondImageReplacesTheFirst) {
    auto* sheet = world.AddShareSheet();
    auto* ads = engine.CreateObject("Ads")->AddComponent<AdManager>();
    // The share message takes its store link from the ad manager, so this is set before the first
    // frame.
    ads->RateLinkAndroid = "https://example.org/store";
    auto* share = engine.CreateObject("Share")->AddComponent<ShareManager>();
    Frame();
    const std::string image = (fs::path(settings->cacheFolder) / "sharedimg.png").string();
    const std::string message = "If you like our game, then kindly support us by sharing.\nhttps://example.org/store";
    share->ShareApp();
    Frame();
    ASSERT_EQ(sheet->shares(), 1);
    EXPECT_EQ(sheet->lastText(), message);
    EXPECT_EQ(sheet->lastFile(), image);
    // Spoils the first image on purpose: if the second share left the old file in place, the
    // picture check below would fail.
    std::ofstream(image, std::ios::trunc) << "not a picture";
    share->ShareApp();
    Frame();
    ASSERT_EQ(sheet->shares(), 2);
    EXPECT_EQ(sheet->lastText(), message);
    int w = 0, h = 0, n = 0;
    // Reads only the image header, which is enough for the size and the channel count; 3 channels
    // means no alpha.
    ASSERT_TRUE(stbi_info(image.c_str(), &w, &h, &n)) << "the second share wrote a new picture";
    EXPECT_EQ(w, 1280);  // the screen's size (no window here)
    EXPECT_EQ(h, 720);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(engine.log().CapturedContains("Share Message: " + message));
    // The ad manager is reached through a static instance that this fixture does not reset, so it
    // is removed here while the world is alive.
    engine.Destroy(&ads->gameObject());
    Frame();
}

TEST_F(ServicesTest, SendMailOpensTheLinkAsTheFieldsStand) {
    std::vector<std::string> opened;
    world.AddLinkOpener([&](const std::vector<std::string>& argv, std::string&) {
        // Element 1 of the command is the link; at() throws if the command is shorter.
        opened.push_back(argv.at(1));
        return true;
    });
    auto* share = engine.CreateObject("Share")->AddComponent<ShareManager>();
    share->emailAddress = "crew@example.org";
    share->emailSubject = "Hello";
    share->emailBody = "Hi";
    share->SendMail();
    // Comparing the whole list also proves that the link was opened exactly once. No frame is
    // needed, as the opener is called within SendMail().
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:crew@example.org?subject=Hello&body=Hi"});
}

}  // namespace
