// tankbattle: the game's program. Parses the command line, builds the engine with
// its modules and the level data, and runs the main loop in a window or headless.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include <unistd.h>

#include "app/mission_report.h"
#include "app/modules.h"
#include "app/options.h"
#include "app/pilot.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/frame_pacer.h"
#include "state/main_game_info.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersion = "0.1.0";
constexpr std::string_view kMissionScene = "MainMission";

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

/// The shipped level data: next to the binary, in its install prefix, or in the source tree it was built from.
fs::path FindShippedAssets() {
    fs::path exe = ExecutableFolder();
    for (const fs::path& candidate : {exe / "assets", exe.parent_path() / "share" / "tankbattle" / "assets",
                                      fs::path(TB_SOURCE_ASSETS_DIR)}) {
        std::error_code ec;
        if (fs::exists(candidate / "build.json", ec)) return candidate;
    }
    return fs::path(TB_SOURCE_ASSETS_DIR);
}

int Validate(const fs::path& assets) {
    auto errors = eng::ValidateLevelData(assets, RegisterAllComponents);
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "validate: %zu problem(s) in %s\n", errors.size(), assets.string().c_str());
        return 1;
    }
    std::printf("validate: %s is fine\n", assets.string().c_str());
    return 0;
}

int Run(const Options& o, const fs::path& assets) {
    eng::Engine engine;
    engine.Seed(o.seed);

    auto folder = eng::DataFolder(o.dataDir);
    if (!folder.ok()) {
        engine.log().Error("cannot use a data folder: {}", folder.error);
        return 1;
    }
    if (!engine.log().AttachFile((fs::path(folder.path) / "tankbattle.log").string()))
        engine.log().Warn("cannot write the log file in {}", folder.path);

    auto store = std::make_unique<eng::PreferencesStore>((fs::path(folder.path) / eng::kPreferencesFileName).string(),
                                                         engine.log());
    engine.AddSubsystem(std::make_unique<eng::PrefsModule>(std::move(store)));

    RegisterAllComponents(engine.registry());
    ModuleOptions mo;
    mo.headless = o.headless;
    mo.wantScreenshot = !o.screenshot.empty();
    mo.screenshotPath = o.screenshot;
    mo.width = o.width;
    mo.height = o.height;
    mo.fullscreen = o.fullscreen;
    mo.dataDir = folder.path;
    if (!InstallModules(engine, mo)) return 1;

    std::vector<eng::LoadError> errors;
    auto data = eng::LevelData::Open(assets, errors);
    for (auto& e : errors) engine.log().Error("level data: {}", e.ToString());
    if (!data) return 1;
    engine.UseLevelData(data);

    Pilot* pilot = o.autoplay ? engine.AddSubsystem(std::make_unique<Pilot>()) : nullptr;
    const bool missionRun = o.mission > 0 || o.autoplay || !o.report.empty();
    if (o.mission > 0) GlobalInfo::MainGameInfo::currentMission = o.mission - 1;
    std::string scene = !o.scene.empty()  ? o.scene
                        : o.mission > 0   ? std::string(kMissionScene)
                        : data->buildList().empty() ? std::string()
                                                    : data->buildList()[0];
    if (data->SceneIndex(scene) < 0) {
        engine.log().Error("scene \"{}\" is not in the build list of {}", scene, assets.string());
        return 2;
    }
    engine.log().Info("tankbattle {}: scene \"{}\", {}", kVersion, scene, o.headless ? "headless" : "window");
    engine.LoadSceneNow(scene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Headless runs are simulations: without --dt they step 1/60 s per frame, whatever the clock says.
    const float fixedDt = o.dt > 0 ? o.dt : (o.headless ? 1.0f / 60.0f : -1.0f);
    eng::FramePacer pacer;  // caps a window's frame rate, idles while nothing changes
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        float dt;
        if (fixedDt > 0) {
            dt = fixedDt;
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Tick(dt);
        if (engine.quitRequested()) break;
        if (o.maxSeconds >= 0 && engine.time().time >= o.maxSeconds) break;
        if (pilot && pilot->finished()) break;
        if (o.headless && o.frames < 0 && o.maxSeconds < 0 && !o.autoplay) {
            // a headless run needs an end: without --frames or --max-seconds it runs one frame
            break;
        }
        if (fixedDt <= 0) pacer.Wait(engine);
    }
    engine.log().Info("tankbattle: stopped after {} frames, {:.2f} s of game time", engine.time().frameCount,
                      engine.time().time);
    if (!missionRun) return 0;
    MissionReport report = ReportMission(engine, pilot ? pilot->stats() : PilotStats{});
    if (o.report == "json") std::printf("%s\n", report.ToJson().c_str());
    return report.result == "cleared" ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "tankbattle: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = *parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tankbattle %s\n", kVersion);
        return 0;
    }
    fs::path assets = o.assetsDir.empty() ? FindShippedAssets() : fs::path(o.assetsDir);
    std::error_code ec;
    if (!fs::exists(assets / "build.json", ec)) {
        std::fprintf(stderr, "tankbattle: no level data in %s (build.json is missing)\n", assets.string().c_str());
        return 2;
    }
    if (o.validate) return Validate(assets);
    return Run(o, assets);
}
