// The link opener accepts only web and mail links and hands them to the opener as one argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/link_opener.h"
#include "tests/support/test_world.h"

namespace {

TEST(LinkOpener, AcceptsOnlyHttpHttpsAndMailtoLinks) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/store?id=tank.battle", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:support@example.org?subject=Tank%20Battle", true},
        {"https://", false},                       // nothing after the scheme
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.org", false},           // would read as an option
        {"example.org", false},
        {"https://example.org/a b", false},        // a space
        {"https://example.org/\n--version", false},  // a control character
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::IsOpenableLink(c.url), c.ok) << c.url;
}

// The fixture stands in for the real launch: its lambda records the argument list and starts no
// program. OpenLink runs against the engine of this world, so a test sees exactly what would have
// been launched.
class LinkOpenerModule : public ::testing::Test {
protected:
    LinkOpenerModule() {
        world.AddLinkOpener([this](const std::vector<std::string>& argv, std::string& error) {
            // Recorded before the failure check, so a launch that is told to fail still counts as
            // an attempt.
            launched.push_back(argv);
            if (failLaunch) error = "not installed";
            return !failLaunch;
        });
    }
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    std::vector<std::vector<std::string>> launched;
    // Read at each launch through the captured this, so a test can set it after the constructor
    // has run.
    bool failLaunch = false;
};

TEST_F(LinkOpenerModule, HandsTheLinkToTheOpenerAsOneArgument) {
    const char* link = "https://example.org/store?q=a;b&c=$(x)";  // shell characters stay as they are
    EXPECT_TRUE(eng::OpenLink(engine, link));
    ASSERT_EQ(launched.size(), 1u);
    // Comparing the whole list catches a link split at ";" or "&" as well as an extra argument.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", link}));
}

TEST_F(LinkOpenerModule, RefusedLinksNeverReachTheOpener) {
    EXPECT_FALSE(eng::OpenLink(engine, "file:///home"));
    // A false result alone could also come from a failed launch; the empty list proves the refusal
    // came first.
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(engine.log().CapturedContains("refused \"file:///home\""));
}

TEST_F(LinkOpenerModule, AFailedLaunchIsLoggedAndReportsFalse) {
    failLaunch = true;
    EXPECT_FALSE(eng::OpenLink(engine, "mailto:support@example.org"));
    // The text after the last colon is what the lambda put into error.
    EXPECT_TRUE(engine.log().CapturedContains("could not open \"mailto:support@example.org\": not installed"));
}

TEST(LinkOpener, WithoutTheModuleNothingIsLaunched) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    // The link itself is acceptable, so the false can only come from the absent opener.
    EXPECT_FALSE(eng::OpenLink(engine, "https://example.org"));
    EXPECT_TRUE(engine.log().CapturedContains("no link opener"));
}

TEST(LinkOpener, LaunchDetachedStartsAProgramOrSaysWhyNot) {
    std::string error;
    EXPECT_TRUE(eng::LaunchDetached({"true"}, error)) << error;
    EXPECT_FALSE(eng::LaunchDetached({"tankbattle-no-such-program"}, error));
    EXPECT_NE(error.find("cannot start tankbattle-no-such-program"), std::string::npos) << error;
    // An empty list names no program to start, so it must fail too.
    EXPECT_FALSE(eng::LaunchDetached({}, error));
}

}  // namespace
