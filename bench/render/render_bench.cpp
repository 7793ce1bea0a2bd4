// bench_render: how fast mission 1 in play and the RenderTest scene draw on the software
// renderer (Mesa's llvmpipe, off-screen, 1280 × 720) with one and two render threads and with
// the driver's own thread count, beside a bare lit scene of about 33,000 triangles (the yardstick
// of what the machine can draw), and what one build of a track band costs.
//
//   ./bench_render                      all of it
//   ./bench_render --benchmark_filter=Mission
//
// After the benchmarks, in a window (SDL's own video driver, offscreen under scripts/bench.sh):
//   window_launch_to_menu      spawn to exit of `tankbattle --scene Menu --frames 1`, best of five
//   bare_gl_window             spawn to exit of this program opening a bare SDL window with a GL
//                              context and presenting one frame (`--bare-window`), best of five,
//                              run in turns with the first
//   window_launch_ratio        the first over the second
//   window_launch_to_menu_backdrop  the same with `--frames 2`: the first frame shows the GUI alone,
//                              the second draws the 3D backdrop too (which then fades in)
//   window_allocs_per_frame_*  heap allocations per steady frame of the menu and of mission 1
//
// LP_NUM_THREADS is read when the GL driver starts, so every case opens its own context;
// render_threads 0 leaves the variable unset (llvmpipe then uses every core).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/modules.h"
#include "app/pilot.h"
#include "bench/render/bare_lit_scene.h"
#include "bench/support/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"
#include "tank/crawler_behaviour_ex.h"

extern char** environ;

namespace {

void UseRenderThreads(int64_t threads) {
    if (threads > 0)
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

std::unique_ptr<eng::Engine> OpenScene(const char* scene, int width, int height, std::string& error,
                                       bool withPilot = false, bool inWindow = false) {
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
    options.headless = !inWindow;
    options.wantScreenshot = !inWindow;  // headless: draw off-screen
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

/// Seconds of processor time the whole process (every render thread too) has used.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

void ReportFrames(benchmark::State& state, eng::Engine& engine, uint64_t allocations, double cpuSeconds) {
    // the work a frame takes on every thread together: on a loaded machine a steadier figure than fps
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000 / static_cast<double>(state.iterations());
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
    double cpu = ProcessCpuSeconds();
    for (auto _ : state) engine->Tick(1.0f / 60);
    ReportFrames(state, *engine, bench::AllocationCount() - before, ProcessCpuSeconds() - cpu);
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
    double cpu = ProcessCpuSeconds();
    for (auto _ : state) engine->Tick(0.02f);
    ReportFrames(state, *engine, bench::AllocationCount() - before, ProcessCpuSeconds() - cpu);
}
BENCHMARK(BM_RenderTestFrame)->ArgName("render_threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: about 33,000 lit triangles in a bare window at the same size, one draw, no
// off-screen target, shadow map or post pass (bare_lit_scene.h).
void BM_BareLitScene(benchmark::State& state) {
    UseRenderThreads(state.range(0));
    bench::BareLitScene scene;
    std::string error;
    if (!scene.Open(1280, 720, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 5; ++i) scene.DrawFrame();
    double cpu = ProcessCpuSeconds();
    for (auto _ : state) scene.DrawFrame();
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu) * 1000 / static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = scene.triangles();
}
BENCHMARK(BM_BareLitScene)
    ->ArgName("render_threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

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
            const char* scene = name.rfind("BM_MissionFrame", 0) == 0   ? "MainMission"
                                : name.rfind("BM_BareLitScene", 0) == 0 ? "bare_lit_scene"
                                                                        : "RenderTest";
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

// [SECTION] In a window: launch time and allocations

/// Opens a window with a GL context the plainest way SDL can and presents one frame.
int BareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) SDL_GL_SwapWindow(window);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return context ? 0 : 1;
}

/// Wall time of one run of a program, spawn to exit; a negative value when it failed.
double RunSeconds(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Best wall times of five runs of each program, taken in turns, so that a busy spell of a shared
/// machine weighs on all alike; -1 for a program that failed.
std::vector<double> BestRunSecondsInTurns(const std::vector<std::vector<std::string>>& programs) {
    std::vector<double> best(programs.size(), 1e9);
    for (int i = 0; i < 5; ++i)
        for (size_t p = 0; p < programs.size(); ++p) {
            double t = best[p] < 0 ? -1 : RunSeconds(programs[p]);
            best[p] = t < 0 ? -1 : std::min(best[p], t);
        }
    return best;
}

/// Heap allocations per frame of a scene in a window, after it has settled.
double WindowAllocationsPerFrame(const char* scene, bool withPilot) {
    GlobalInfo::MainGameInfo::currentMission = 0;
    std::string error;
    auto engine = OpenScene(scene, 1280, 720, error, withPilot, true);
    if (!engine) return -1;
    for (int i = 0; i < 240; ++i) engine->Tick(1.0f / 60);
    constexpr int kFrames = 120;
    uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kFrames; ++i) engine->Tick(1.0f / 60);
    return static_cast<double>(bench::AllocationCount() - before) / kFrames;
}

void MeasureWindow(const char* self) {
    UseRenderThreads(0);
    // The first menu frame shows the GUI alone; the second draws the 3D backdrop too (it fades in).
    const std::vector<double> best = BestRunSecondsInTurns({{TB_PROGRAM, "--scene", "Menu", "--frames", "1"},
                                                            {self, "--bare-window"},
                                                            {TB_PROGRAM, "--scene", "Menu", "--frames", "2"}});
    const double game = best[0], bare = best[1], backdrop = best[2];
    if (game > 0 && bare > 0 && backdrop > 0) {
        summary.push_back({"window_launch_to_menu", "ms", game * 1000});
        summary.push_back({"bare_gl_window", "ms", bare * 1000});
        summary.push_back({"window_launch_ratio", "x", game / bare});
        summary.push_back({"window_launch_to_menu_backdrop", "ms", backdrop * 1000});
    } else {
        std::fprintf(stderr, "bench_render: a window launch failed (game %.3f s, bare %.3f s, backdrop %.3f s)\n", game,
                     bare, backdrop);
    }
    summary.push_back({"window_allocs_per_frame_Menu", "allocs", WindowAllocationsPerFrame("Menu", false)});
    summary.push_back({"window_allocs_per_frame_MainMission", "allocs", WindowAllocationsPerFrame("MainMission", true)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-window") return BareWindow();
    benchmark::Initialize(&argc, argv);
    FpsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!std::getenv("TB_BENCH_NO_WINDOW")) MeasureWindow("/proc/self/exe");
    for (const Line& l : summary) std::printf("%s: %.1f %s\n", l.name.c_str(), l.value, l.unit.c_str());
    benchmark::Shutdown();
    return 0;
}
