// The on-screen note that progress cannot be saved: shown once, for a few seconds, only when
// the store has failed to write.
#include "app/save_warning.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;

// The bool parameter says whether the store's writes are made to fail. The same test body runs for
// both values, so the writable case proves that the note does not come up without a failure.
class SaveWarningTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A directory cannot be opened as a file, even by a root user whom permission bits would
        // not stop.
        if (Unwritable()) fs::create_directory(folder / "preferences.txt.tmp");  // every flush fails
        engine.log().StartCapture();
        engine.AddSubsystem(std::make_unique<eng::PrefsModule>(
            std::make_unique<eng::PreferencesStore>((folder / "preferences.txt").string(), engine.log())));
        engine.AddSubsystem(eng::RenderModule::Create({}, engine.log()));  // no GPU: only the screen size
        eng::UiDef def;
        def.draw = false;
        ui = engine.AddSubsystem(std::make_unique<eng::Ui>(engine, def));
        engine.AddSubsystem(std::make_unique<SaveWarning>());
        // The fixture turns drawing off, so the recorded commands are the evidence of what would
        // be on screen.
        ui->gui().SetRecording(true);
    }
    void TearDown() override { fs::remove_all(folder); }
    bool Unwritable() const { return GetParam(); }

    // Compares the whole text of each recorded command. The test relies on the recording not
    // piling up over frames, or the note would still be found after it had gone.
    bool NoteOnScreen() const {
        for (const auto& c : ui->gui().recorded())
            if (c.kind == eng::GuiCommand::Kind::Text && c.text == SaveWarning::kText) return true;
        return false;
    }

    // The process id keeps test processes running side by side apart. Both parameter cases in one
    // process share the folder, which is why SetUp empties it first.
    fs::path folder = fs::temp_directory_path() / ("tb_save_warning_" + std::to_string(::getpid()));
    eng::Engine engine;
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
