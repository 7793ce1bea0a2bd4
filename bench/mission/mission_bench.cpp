// Game seconds simulated per wall-clock second for each mission played by the pilot, headless
// without rendering (goal for mission 1: at least 500x real time on one core), and beside it
// Bullet alone stepping mission 1's own physics world (its terrain, props, bodies and a plain
// ray spring per wheel) for as many steps as the mission took. The two alternate, so a busy
// machine slows both alike. Everything runs on one core.
//
// Run: build/default/bench/mission/bench_mission   (the summary lines come last)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/pilot.h"
#include "bench/mission/bare_mission_world.h"
#include "bench/support/alloc_counter.h"
#include "bench/support/headless_mission.h"
#include "bench/support/one_core.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/prefs_module.h"
#include "state/main_game_info.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMissions = 10;
constexpr float kFrame = 1.0f / 60;  // a headless frame, as the program steps it
constexpr double kLongestMission = 600;  // game seconds

/// The same with the mission scene loaded.
std::unique_ptr<eng::Engine> MissionEngine(int mission, const fs::path& data, Pilot*& pilot) {
    auto engine = bench::HeadlessMissionEngine(mission, data, pilot);
    engine->LoadSceneNow("MainMission");
    return engine;
}

struct Rate {
    double gameSeconds = 0, wallSeconds = 0;
    double perWall() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};
struct Line {
    std::string name, unit;
    double value;
};
std::vector<Line> summary;  // printed at the end as "name: value unit"

void MissionUnderThePilot(benchmark::State& state) {
    const int mission = int(state.range(0));
    const fs::path data = fs::temp_directory_path() / "tb_bench_mission";
    Rate rate;
    int cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Pilot* pilot = nullptr;
        auto engine = MissionEngine(mission, data, pilot);
        state.ResumeTiming();
        auto start = Clock::now();
        while (!pilot->finished() && engine->time().time < kLongestMission) engine->Tick(kFrame);
        rate.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        rate.gameSeconds += engine->time().time;
        cleared += GlobalInfo::MainGameInfo::levelCompleted ? 1 : 0;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = rate.perWall();
    state.counters["cleared"] = cleared;
    summary.push_back({"mission_" + std::to_string(mission) + "_in_process", "game_s/wall_s", rate.perWall()});
    fs::remove_all(data);
}
BENCHMARK(MissionUnderThePilot)->DenseRange(1, kMissions)->Unit(benchmark::kMillisecond)->Iterations(2);

/// Mission 1 under the pilot, then Bullet alone on the same world for the same number of steps, in turn.
void MissionOneBesideBulletAlone(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "tb_bench_mission_bare";
    Rate ours, bare;
    for (auto _ : state) {
        Pilot* pilot = nullptr;
        auto engine = MissionEngine(1, data, pilot);
        engine->Tick(kFrame);  // the mission sets itself up in its first frame
        BareMissionWorld world(*engine);
        const float step = engine->time().fixedDeltaTime;
        auto start = Clock::now();
        while (!pilot->finished() && engine->time().time < kLongestMission) engine->Tick(kFrame);
        ours.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ours.gameSeconds += engine->time().time;
        const int steps = int(engine->time().time / step);
        start = Clock::now();
        for (int i = 0; i < steps; ++i) world.Step(step);
        bare.wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        bare.gameSeconds += steps * double(step);
        state.counters["bodies"] = world.bodyCount();
        state.counters["statics"] = world.staticCount();
    }
    state.counters["ours_game_s_per_wall_s"] = ours.perWall();
    state.counters["bullet_game_s_per_wall_s"] = bare.perWall();
    summary.push_back({"mission_1_beside_bullet", "game_s/wall_s", ours.perWall()});
    summary.push_back({"bullet_alone_mission_1_world", "game_s/wall_s", bare.perWall()});
    fs::remove_all(data);
}
BENCHMARK(MissionOneBesideBulletAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Loading the mission scene into a started engine (level data read, modules up).
void MissionSceneLoad(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "tb_bench_mission_load";
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        Pilot* pilot = nullptr;
        auto engine = bench::HeadlessMissionEngine(1, data, pilot);
        state.ResumeTiming();
        auto start = Clock::now();
        engine->LoadSceneNow("MainMission");
        engine->Tick(kFrame);  // the first frame sets the mission up
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    summary.push_back({"mission_load", "ms", best * 1000});
    fs::remove_all(data);
}
BENCHMARK(MissionSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Heap allocations per frame of mission 1 in play (the pilot driving, aiming and firing).
void SteadyFrameAllocations(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "tb_bench_mission_allocs";
    constexpr int kWarmUp = 600, kFrames = 600;  // ten seconds in, then ten seconds counted
    double perFrame = 0;
    for (auto _ : state) {
        Pilot* pilot = nullptr;
        auto engine = MissionEngine(1, data, pilot);
        for (int i = 0; i < kWarmUp; ++i) engine->Tick(kFrame);
        uint64_t before = bench::AllocationCount();
        for (int i = 0; i < kFrames && !pilot->finished(); ++i) engine->Tick(kFrame);
        perFrame = double(bench::AllocationCount() - before) / kFrames;
    }
    state.counters["allocs_per_frame"] = perFrame;
    summary.push_back({"allocations_per_steady_frame", "allocs", perFrame});
    fs::remove_all(data);
}
BENCHMARK(SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    bench::PinToOneCore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const Line& l : summary) std::printf("%s: %.*f %s\n", l.name.c_str(), l.value < 100 ? 1 : 0, l.value, l.unit.c_str());
    benchmark::Shutdown();
    return 0;
}
