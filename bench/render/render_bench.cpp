// bench_render: how fast mission 1 in play and the RenderTest scene draw on the software
// renderer (Mesa's llvmpipe, off-screen, 1280 × 720) with one and two render threads and with
// the driver's own thread count, and what one build of a track band costs.
//
//   ./bench_render                      all of it
//   ./bench_render --benchmark_filter=Mission
//
// LP_NUM_THREADS is read when the GL driver starts, so every case opens its own context;
// render_threads 0 leaves the variable unset (llvmpipe then uses every core).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/pilot.h"
#include "bench/support/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"
#include "tank/crawler_behaviour_ex.h"

namespace {

void UseRenderThreads(int64_t threads) {
    if (threads > 0)
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

std::unique_ptr<eng::Engine> OpenScene(const char* scene, int width, int height, std::string& error,
                                       bool withPilot = false) {
    auto engine = std::make_unique<eng::Engine>();
    engine->log().SetEchoToStderr(false);
    if (withPilot) {
        // a fresh save in a folder of its own, so the run starts from the same state every time
        namespace fs = std::filesystem;
        fs::path data = fs::temp_directory_path() / "tb_bench_render";
        fs::remove_all(data);
        fs::create_directories(data);
        GlobalInfo::MainGameInfo::ResetForTests();
        engine->AddSubsystem(std::make_unique<eng::PrefsModule>(
            std::make_unique<eng::PreferencesStore>((data / "preferences.txt").string(), engine->log())));
    }
    RegisterAllComponents(engine->registry());
    ModuleOptions options;
    options.headless = true;
    options.wantScreenshot = true;  // draw off-screen
    options.width = width;
    options.height = height;
    if (!InstallModules(*engine, options)) {
        error = "the engine modules did not start";
        return nullptr;
    }
    if (!engine->Get<eng::RenderModule>()->hasGpu()) {
        error = "no off-screen OpenGL";
        return nullptr;
    }
    std::vector<eng::LoadError> errors;
    auto data = eng::LevelData::Open(TB_SOURCE_ASSETS_DIR, errors);
    if (!data) {
        error = "no level data";
        return nullptr;
    }
    engine->UseLevelData(data);
    if (withPilot) engine->AddSubsystem(std::make_unique<Pilot>());
    engine->LoadSceneNow(scene);
    return engine;
}

void ReportFrames(benchmark::State& state, eng::Engine& engine, uint64_t allocations) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // the whole frame's (every module's and component's), for spotting allocations in hot paths
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    const eng::FrameStats& s = engine.Get<eng::RenderModule>()->lastFrameStats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["shadow_triangles"] = s.shadowTriangles;
    state.counters["particles"] = s.particles;
}

// Mission 1 in play: the pilot presses start, drives toward the nearest enemy and fights, so
// the frames show the battlefield, tanks, shells and explosions as a player sees them.
void BM_MissionFrame(benchmark::State& state) {
    UseRenderThreads(state.range(0));
    GlobalInfo::MainGameInfo::currentMission = 0;
    std::string error;
    auto engine = OpenScene("MainMission", 1280, 720, error, true);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) engine->Tick(1.0f / 60);  // briefing, start, into the drive
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine->Tick(1.0f / 60);
    ReportFrames(state, *engine, bench::AllocationCount() - before);
}
BENCHMARK(BM_MissionFrame)
    ->ArgName("render_threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);

void BM_RenderTestFrame(benchmark::State& state) {
    UseRenderThreads(state.range(0));
    std::string error;
    auto engine = OpenScene("RenderTest", 1280, 720, error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) engine->Tick(0.02f);  // uploads, particles running
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine->Tick(0.02f);
    ReportFrames(state, *engine, bench::AllocationCount() - before);
}
BENCHMARK(BM_RenderTestFrame)->ArgName("render_threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Line {
    std::string name, unit;
    double value;
};
std::vector<Line> summary;  // printed at the end as "name: value unit"

/// Prints the runs as usual and keeps the frame rates for the summary.
class FpsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto fps = r.counters.find("fps");
            if (fps == r.counters.end() || r.error_occurred) continue;
            // "BM_MissionFrame/render_threads:2/..." -> render_fps_MainMission_2_threads (0: the driver's own count)
            std::string name = r.benchmark_name();
            const char* scene = name.rfind("BM_MissionFrame", 0) == 0 ? "MainMission" : "RenderTest";
            auto at = name.find("render_threads:");
            int threads = at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 15);
            std::string threadsName = threads > 0 ? std::to_string(threads) : std::string("all");
            summary.push_back({std::string("render_fps_") + scene + "_" + threadsName + "_threads", "fps", fps->second});
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void BM_TrackBandBuild(benchmark::State& state) {
    eng::Engine engine;
    auto* tank = engine.CreateObject("Tank");
    tank->SetActive(false);
    auto* wheels = engine.CreateObject("Wheels", tank);
    const float z[5] = {1.45f, 0.72f, 0, -0.72f, -1.45f};
    for (int i = 0; i < 5; ++i)
        for (const char* side : {"L", "R"})
            engine.CreateObject(std::string("Wheel") + side + std::to_string(i + 1), wheels)
                ->transform()
                .SetLocalPosition({side[0] == 'L' ? -1.0f : 1.0f, i == 0 || i == 4 ? 0.42f : 0.3f, z[i]});
    auto* band = engine.CreateObject("LeftCrawler", tank)->AddComponent<eng::MeshRenderer>();
    engine.CreateObject("RightCrawler", tank)->AddComponent<eng::MeshRenderer>();
    auto* crawler = tank->AddComponent<CrawlerBehaviourEx>();
    crawler->wheelParent = wheels;
    crawler->wheelRadius = {0.26f, 0.3f, 0.3f, 0.3f, 0.26f};
    tank->SetActive(true);
    engine.Tick(0.02f);  // first activation and a first build

    eng::Mesh& mesh = band->mesh();
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        crawler->MakeLeftCrawlerMesh();
        mesh.SetVertices(crawler->crawlerVertics);
        mesh.SetTriangles(crawler->crawlerTris);
        mesh.SetUVs(crawler->crawlerUVs);
        mesh.RecalculateNormals();
        benchmark::DoNotOptimize(mesh.normals().data());
    }
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(crawler->crawlerVertics.size());
}
BENCHMARK(BM_TrackBandBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Line& l : summary) std::printf("%s: %.1f %s\n", l.name.c_str(), l.value, l.unit.c_str());
    benchmark::Shutdown();
    return 0;
}
