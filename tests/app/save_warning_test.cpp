// The on-screen note that progress cannot be saved: shown once, for a few seconds, only when
// the store has failed to write.
#include "app/save_warning.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

class SaveWarningTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (Unwritable()) fs::create_directory(folder.path / "preferences.txt.tmp");  // every flush fails
        world.AddPrefs(folder.path / "preferences.txt");
        world.AddScreen();  // no GPU: only the screen size
        ui = world.AddUi(/*recordGui=*/true);
        engine.AddSubsystem(std::make_unique<SaveWarning>());
    }
    bool Unwritable() const { return GetParam(); }

    // Compares the whole text of each recorded command. The test relies on the recording not
    // piling up over frames, or the note would still be found after it had gone.
    bool NoteOnScreen() const {
        for (const auto& c : ui->gui().recorded())
            if (c.kind == eng::GuiCommand::Kind::Text && c.text == SaveWarning::kText) return true;
        return false;
    }

    test_support::TempFolder folder{"tb-save-warning"};  // declared first: it outlives the world's store
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::Ui* ui = nullptr;
};

TEST_P(SaveWarningTest, ShowsOnceForAFewSecondsWhenTheStoreCannotBeWritten) {
    auto* prefs = engine.Get<eng::PrefsModule>();
    engine.Tick(0.1f);
    EXPECT_FALSE(NoteOnScreen()) << "nothing has been flushed yet";

    prefs->store().SetInt("Coins", 100);
    prefs->store().Flush();
    engine.Tick(0.1f);
    EXPECT_EQ(NoteOnScreen(), Unwritable());

    // 90 ticks of 0.1 s, which has to stay longer than kShowSeconds.
    for (int i = 0; i < 90; ++i) engine.Tick(0.1f);  // 9 s
    EXPECT_FALSE(NoteOnScreen()) << "gone after " << SaveWarning::kShowSeconds << " s";
    // A changed value gives the second flush something new to write.
    prefs->store().SetInt("Coins", 200);
    prefs->store().Flush();  // fails again
    engine.Tick(0.1f);
    EXPECT_FALSE(NoteOnScreen()) << "said once a run";
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveWarningTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Unwritable" : "Writable"; });

}  // namespace
