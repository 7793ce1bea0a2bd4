// bench_render: how fast the RenderTest and the mission scene draw on the software renderer
// (Mesa's llvmpipe, off-screen, 1280 × 720) with one and two render threads, and what one
// build of a track band costs.
//
//   ./bench_render                      all of it
//   ./bench_render --benchmark_filter=Track
//
// LP_NUM_THREADS is read when the GL driver starts, so every case opens its own context.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "bench/support/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "tank/crawler_behaviour_ex.h"

namespace {

std::unique_ptr<eng::Engine> OpenScene(const char* scene, int width, int height, std::string& error) {
    auto engine = std::make_unique<eng::Engine>();
    engine->log().SetEchoToStderr(false);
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
    engine->LoadSceneNow(scene);
    return engine;
}

struct Line {
    std::string name, unit;
    double value;
};
std::vector<Line> summary;  // printed at the end as "name: value unit"

const char* const kScenes[] = {"RenderTest", "MainMission"};

/// Frames of a scene at 1280 × 720; range(0) picks the scene, range(1) the render threads.
void BM_SceneFrame(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    const int threads = int(state.range(1));
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    std::string error;
    auto engine = OpenScene(scene, 1280, 720, error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) engine->Tick(0.02f);  // uploads, particles running
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine->Tick(0.02f);
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // the whole frame's (every module's and component's), for spotting allocations in hot paths
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    const eng::FrameStats& s = engine->Get<eng::RenderModule>()->lastFrameStats();
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["particles"] = s.particles;
}
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"scene", "render_threads"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Prints the runs as usual and keeps the frame rates for the summary.
class FpsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto fps = r.counters.find("fps");
            if (fps == r.counters.end() || r.error_occurred) continue;
            // "BM_SceneFrame/scene:1/render_threads:2/..." -> render_fps_MainMission_2_threads
            std::string name = r.benchmark_name();
            auto arg = [&](const std::string& key) {
                auto at = name.find(key + ":");
                return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + key.size() + 1);
            };
            summary.push_back({std::string("render_fps_") + kScenes[arg("scene")] + "_" + std::to_string(arg("render_threads")) +
                                   "_threads",
                               "fps", fps->second});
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
