// An engine with a GPU-less screen of a chosen size and the UI module, for the HUD components.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "platform/ui/label.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"

class HudFixture : public ::testing::Test {
protected:
    explicit HudFixture(int width = 1280, int height = 720) {
        GlobalInfo::MainGameInfo::ResetForTests();
        engine.log().StartCapture();
        eng::RenderModuleDef def;
        def.width = width;
        def.height = height;
        render = engine.AddSubsystem(eng::RenderModule::Create(def, engine.log()));
        eng::UiDef uiDef;
        uiDef.draw = false;
        ui = engine.AddSubsystem(std::make_unique<eng::Ui>(engine, uiDef));
        this->ui->gui().SetRecording(true);
    }
    ~HudFixture() override { GlobalInfo::MainGameInfo::ResetForTests(); }

    /// Frames of 0.25 s (a time that adds up exactly) for `seconds` of real time.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.25 + 0.5); i < n; ++i) engine.Tick(0.25f);
    }
    eng::Label* MakeLabel(const char* name) { return engine.CreateObject(name)->AddComponent<eng::Label>(); }

    eng::Engine engine;
    eng::RenderModule* render = nullptr;
    eng::Ui* ui = nullptr;
};
