// A headless engine with every module, the shipped level data and the pilot, on a fresh save
// in its own folder: what the mission benchmarks play. Header-only, so each benchmark program
// links it with the game it already links.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/pilot.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"

namespace bench {

/// Mission `mission` (1-based) selected; the scene is the caller's to load.
inline std::unique_ptr<eng::Engine> HeadlessMissionEngine(int mission, const std::filesystem::path& data,
                                                          Pilot*& pilot) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    GlobalInfo::MainGameInfo::ResetForTests();
    GlobalInfo::MainGameInfo::currentMission = mission - 1;
    auto engine = std::make_unique<eng::Engine>();
    engine->log().SetEchoToStderr(false);
    engine->AddSubsystem(std::make_unique<eng::PrefsModule>(
        std::make_unique<eng::PreferencesStore>((data / "preferences.txt").string(), engine->log())));
    RegisterAllComponents(engine->registry());
    ModuleOptions options;
    options.headless = true;
    options.dataDir = data.string();
    InstallModules(*engine, options);
    pilot = engine->AddSubsystem(std::make_unique<Pilot>());
    std::vector<eng::LoadError> errors;
    engine->UseLevelData(eng::LevelData::Open(TB_SOURCE_ASSETS_DIR, errors));
    return engine;
}

}  // namespace bench
