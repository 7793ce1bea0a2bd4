// Game-time seconds simulated per wall-clock second, headless without rendering, under the
// pilot: the "Battle" mission of the EnemiesTest scene (6 AI tanks, 4 bunkers, 10 soldiers,
// 2 helicopters, 2 jets and a truck, with their shells, rockets and missiles in flight) beside
// mission 1 of the mission scene. Each run plays kGameSeconds of game time; the player's tank is kept
// alive so that the whole minute is played.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/headless_mission.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"

namespace {

constexpr double kGameSeconds = 60;

int CountTagged(eng::Engine& engine, const char* tag) {
    std::vector<eng::GameObject*> found;
    engine.FindAllWithTag(tag, found);
    return static_cast<int>(found.size());
}

void PlayAMinute(benchmark::State& state, const char* scene, int mission) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("tb_bench_enemies_" + std::to_string(mission));
    double gameSeconds = 0, wallSeconds = 0;
    int mostMissiles = 0, objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Pilot* pilot = nullptr;
        auto engine = bench::HeadlessMissionEngine(mission, data, pilot);
        engine->LoadSceneNow(scene);
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        while (engine->time().time < kGameSeconds && !GlobalInfo::MainGameInfo::levelCompleted) {
            engine->Tick(1.0f / 60);
            GlobalInfo::MainGameInfo::health = 120;  // the whole minute is played
            if (engine->time().frameCount % 30 == 0) mostMissiles = std::max(mostMissiles, CountTagged(*engine, "Missile"));
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine->time().time;
        objects = static_cast<int>(engine->objects().LiveCount());

        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["most_missiles"] = mostMissiles;
    state.counters["objects_at_end"] = objects;
    fs::remove_all(data);
}

void MissionOne(benchmark::State& state) { PlayAMinute(state, "MainMission", 1); }
void EveryKindBattle(benchmark::State& state) { PlayAMinute(state, "EnemiesTest", 8); }

BENCHMARK(MissionOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EveryKindBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
