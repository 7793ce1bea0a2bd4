// An engine with a preferences store in a fresh folder, from the tests' one world builder
// (tests/support/test_world.h), stepped by hand at 0.02 s a frame.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"
#include "tests/support/test_world.h"

class FrontEndTest : public ::testing::Test {
protected:
    FrontEndTest() {
        static std::atomic<int> serial{0};
        folder = std::filesystem::temp_directory_path() /
                 ("tb_frontend_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(folder);
        GlobalInfo::MainGameInfo::ResetForTests();
        prefs = &world.AddPrefs(prefsPath())->store();
    }
    ~FrontEndTest() override {
        GlobalInfo::MainGameInfo::ResetForTests();
        prefs->Flush();  // nothing left for the module to write once the folder is gone
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string prefsPath() const { return (folder / "preferences.txt").string(); }
    void Frame(float dt = 0.02f) { engine.Tick(dt); }
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) Frame();
    }
    eng::GameObject* Make(const char* name, eng::GameObject* parent = nullptr, bool active = true) {
        eng::GameObject* o = engine.CreateObject(name, parent);
        if (!active) o->SetActive(false);
        return o;
    }

    std::filesystem::path folder;
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PreferencesStore* prefs = nullptr;
};
