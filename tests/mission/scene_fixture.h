// The shipped level data with every component class of the program, on an engine without a
// GPU: what the scene tests load, tap and run.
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
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"
#include "platform/services/link_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"

class ShippedScenes : public ::testing::Test {
protected:
    explicit ShippedScenes(eng::RenderModuleDef screen = {})
        : saves_(std::filesystem::temp_directory_path() / ("tb_shipped_" + std::to_string(::getpid()))) {
        GlobalInfo::MainGameInfo::ResetForTests();
        std::filesystem::create_directories(saves_);
        engine.log().StartCapture();
        engine.AddSubsystem(eng::RenderModule::Create(screen, engine.log()));  // no GPU
        content::AddRenderContent(*engine.AddSubsystem(std::make_unique<eng::RenderLibrary>()));
        input = engine.AddSubsystem(std::make_unique<eng::Input>(engine.log()));
        eng::AudioDef silent;
        silent.output = eng::AudioOutput::None;
        engine.AddSubsystem(std::make_unique<eng::Audio>(engine.log(), silent));
        eng::UiDef noDrawing;
        noDrawing.draw = false;
        ui = engine.AddSubsystem(std::make_unique<eng::Ui>(engine, noDrawing));
        engine.AddSubsystem(std::make_unique<eng::PrefsModule>(
            std::make_unique<eng::PreferencesStore>((saves_ / "preferences.txt").string(), engine.log())));
        engine.AddSubsystem(std::make_unique<eng::LinkOpener>(
            engine.log(), [](const std::vector<std::string>&, std::string&) { return true; }));
        RegisterAllComponents(engine.registry());
        std::vector<eng::LoadError> errors;
        auto data = eng::LevelData::Open(std::filesystem::path(std::getenv("TB_SOURCE_DIR")) / "assets", errors);
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        engine.UseLevelData(data);
    }
    ~ShippedScenes() override {
        GlobalInfo::MainGameInfo::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(saves_, ec);
    }

    void Frame() { engine.Tick(0.02f); }
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) Frame();
    }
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
    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::Ui* ui = nullptr;
};

