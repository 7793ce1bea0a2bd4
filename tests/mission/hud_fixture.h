// An engine with a GPU-less screen of a chosen size and the UI module recording the GUI pass,
// for the HUD components; from the tests' one world builder (tests/support/test_world.h).
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"
#include "platform/ui/label.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"
#include "tests/support/test_world.h"

class HudFixture : public ::testing::Test {
protected:
    explicit HudFixture(int width = 1280, int height = 720) {
        GlobalInfo::MainGameInfo::ResetForTests();
        render = world.AddScreen(width, height);
        ui = world.AddUi(/*recordGui=*/true);
    }
    ~HudFixture() override { GlobalInfo::MainGameInfo::ResetForTests(); }

    /// Frames of 0.25 s (a time that adds up exactly) for `seconds` of real time.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.25 + 0.5); i < n; ++i) engine.Tick(0.25f);
    }
    eng::Label* MakeLabel(const char* name) { return engine.CreateObject(name)->AddComponent<eng::Label>(); }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderModule* render = nullptr;
    eng::Ui* ui = nullptr;
};
