// Game-time seconds simulated per wall-clock second for mission 1 played by the pilot,
// headless without rendering (goal: at least 300x real time on one core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/modules.h"
#include "app/pilot.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"

namespace {

void MissionOneUnderThePilot(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / "tb_bench_mission";
    double gameSeconds = 0, wallSeconds = 0;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::create_directories(data);
        GlobalInfo::MainGameInfo::ResetForTests();
        auto engine = std::make_unique<eng::Engine>();
        engine->log().SetEchoToStderr(false);
        engine->AddSubsystem(std::make_unique<eng::PrefsModule>(
            std::make_unique<eng::PreferencesStore>((data / "preferences.txt").string(), engine->log())));
        RegisterAllComponents(engine->registry());
        ModuleOptions options;
        options.headless = true;
        options.dataDir = data.string();
        InstallModules(*engine, options);
        Pilot* pilot = engine->AddSubsystem(std::make_unique<Pilot>());
        std::vector<eng::LoadError> errors;
        engine->UseLevelData(eng::LevelData::Open(TB_SOURCE_ASSETS_DIR, errors));
        engine->LoadSceneNow("MainMission");
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        while (!pilot->finished() && engine->time().time < 600) engine->Tick(1.0f / 60);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine->time().time;
        cleared += GlobalInfo::MainGameInfo::levelCompleted ? 1 : 0;

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["cleared"] = cleared;
    fs::remove_all(data);
}
BENCHMARK(MissionOneUnderThePilot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
