// When the store reaches the disk: a freeze of play (clear, failure, pause), the game going to
// the background, and a store that cannot be written at all.
#include "platform/prefs/prefs_module.h"

#include <filesystem>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

class PrefsModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = world.AddPrefs(file);
        engine.Tick(0.02f);
    }
    /// What the next run would read.
    int32_t CoinsOnDisk() {
        eng::Logger quiet;
        quiet.StartCapture();
        return eng::PreferencesStore(file, quiet).GetInt("Coins");
    }

    test_support::TempFolder folder{"tb-prefs"};
    std::string file = folder.File("preferences.txt");
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PrefsModule* prefs = nullptr;
};

TEST_F(PrefsModuleTest, PlayFreezingFlushesTheStoreInThatFrame) {
    prefs->store().SetInt("Coins", 400);
    engine.Tick(0.02f);
    EXPECT_EQ(CoinsOnDisk(), 0) << "frames of play do not write the file";

    engine.time().timeScale = 0;  // what a clear, a failure and a pause do
    engine.Tick(0.02f);
    EXPECT_EQ(CoinsOnDisk(), 400);

    prefs->store().SetInt("Coins", 500);
    engine.Tick(0.02f);
    EXPECT_EQ(CoinsOnDisk(), 400) << "only the drop to 0 flushes, not every frozen frame";
    engine.time().timeScale = 1;
    engine.Tick(0.02f);
    engine.time().timeScale = 0;
    engine.Tick(0.02f);
    EXPECT_EQ(CoinsOnDisk(), 500);
}

class BackgroundEventTest : public PrefsModuleTest, public ::testing::WithParamInterface<SDL_Event> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(BackgroundEventTest, FlushesTheStoreAtOnce) {
    prefs->store().SetInt("Coins", 1200);
    SDL_Event event = GetParam();
    SDL_PushEvent(&event);  // the watch sees it as it is sent, before any frame polls
    EXPECT_EQ(CoinsOnDisk(), 1200);
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}
SDL_Event OfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

INSTANTIATE_TEST_SUITE_P(Events, BackgroundEventTest,
                         ::testing::Values(FocusLost(), OfType(SDL_APP_WILLENTERBACKGROUND),
                                           OfType(SDL_APP_DIDENTERBACKGROUND)),
                         [](const auto& test) {
                             return test.param.type == SDL_WINDOWEVENT ? std::string("FocusLost")
                                    : test.param.type == SDL_APP_WILLENTERBACKGROUND ? std::string("WillEnterBackground")
                                                                                     : std::string("DidEnterBackground");
                         });

// A folder where the temporary file cannot be made (a directory stands in its place) fails
// every flush, as a read-only folder or a full disk would, also for root.
TEST(UnwritableStore, SaysSoOnceAndKeepsTheGameGoing) {
    test_support::TempFolder folder{"tb-prefs"};
    const std::string file = folder.File("preferences.txt");
    std::filesystem::create_directory(file + ".tmp");
    eng::Logger log;
    log.StartCapture();
    {
        test_support::TestWorld world;
        eng::Engine& engine = world.engine;
        auto* prefs = world.AddPrefs(file, log);
        prefs->store().SetInt("Coins", 100);
        EXPECT_FALSE(prefs->store().Flush());
        EXPECT_TRUE(prefs->store().saveFailing());
        engine.time().timeScale = 0;
        engine.Tick(0.02f);  // flushes again, fails again
        EXPECT_EQ(prefs->store().GetInt("Coins"), 100) << "the writes stay in memory";
    }  // the module and the store try once more each at exit
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_NE(log.Captured()[0].find("Could not save preferences to " + file), std::string::npos) << log.Captured()[0];
}

}  // namespace
