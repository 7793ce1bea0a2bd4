// The shipped level data with every component class of the program, on an engine without a
// GPU from the tests' one world builder (tests/support/test_world.h): what the scene tests
// load, tap and run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/modules.h"
#include "content/render_content.h"
#include "mission/event_handler.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"
#include "tests/support/test_world.h"

// Runs the shipped scenes headless: the constructor sets up the screen, input, silent audio, UI
// and preferences, registers the components and then reads the level data. A test calls Load()
// first, then drives the scene with Tap() and Run(), all of which advance the engine in frames of
// 0.02 s. MainGameInfo is shared static state, so it is reset both before and after each test.
class ShippedScenes : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time from sharing
    // preferences.
    explicit ShippedScenes(eng::RenderModuleDef screen = {})
        : saves_(std::filesystem::temp_directory_path() / ("tb_shipped_" + std::to_string(::getpid()))) {
        GlobalInfo::MainGameInfo::ResetForTests();
        std::filesystem::create_directories(saves_);
        world.AddScreen(screen);  // no GPU
        content::AddRenderContent(world.AddRenderLibrary());
        input = world.AddInput();
        world.AddSilentAudio();
        ui = world.AddUi();
        world.AddPrefs(saves_ / "preferences.txt");
        world.AddLinkOpener([](const std::vector<std::string>&, std::string&) { return true; });
        RegisterAllComponents(engine.registry());
        std::vector<eng::LoadError> errors;
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(world.UseShippedLevelData(errors)) << "TB_SOURCE_DIR names the source tree (ctest sets it)";
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    ~ShippedScenes() override {
        GlobalInfo::MainGameInfo::ResetForTests();
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(saves_, ec);
    }

    void Frame() { engine.Tick(0.02f); }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses
        // none: 2.5 s gives 125 frames.
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) Frame();
    }
    // Press and release each get their own frame, so a tap takes 0.04 s of engine time. A failed
    // ASSERT leaves only this function; the calling test goes on.
    void Tap(const char* path) {
        eng::GameObject* o = engine.Find(path);
        ASSERT_TRUE(o) << path << " is not in the scene or not shown";
        eng::Vec2 p;
        ASSERT_TRUE(ui->TouchPointOf(*o, p)) << path;
        input->ScriptTouchDown(0, p);
        Frame();
        input->ScriptTouchUp(0);
        Frame();
    }
    void Load(const char* scene) {
        for (auto& e : engine.LoadSceneNow(scene)) ADD_FAILURE() << e.ToString();
        Frame();
    }
    EventHandler* Handler() { return engine.FindObjectOfType<EventHandler>(); }

    std::filesystem::path saves_;
    test_support::TestWorld world;
    // Refers into world, so it must stay declared after it.
    eng::Engine& engine = world.engine;
    eng::Input* input = nullptr;
    eng::Ui* ui = nullptr;
};

