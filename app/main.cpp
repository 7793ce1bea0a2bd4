// tankbattle: the game's program. Parses the command line, builds the engine with
// its modules and the level data, and runs the main loop in a window or headless.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "app/flow_pilot.h"
#include "app/mission_report.h"
#include "app/mission_counter.h"
#include "app/replay.h"
#include "mission/event_handler.h"
#include "app/modules.h"
#include "app/options.h"
#include "app/pilot.h"
#include "app/pilot_skill.h"
#include "app/save_warning.h"
#include "platform/core/browser_loop.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/prefs_module.h"
#include "frontend/main_utility.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/render_module.h"
#include "platform/render/window.h"
#include "state/difficulty.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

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

/// Level data that failed to load stops the run: a mission without its enemies or scene is no result.
int StopOnLevelDataErrors(eng::Engine& engine, const Options& o, const MissionCounts& stats) {
    engine.log().Error("level data could not be loaded ({} problem(s) above); stopping", engine.loadErrorCount());
    if (o.report == "json") {
        MissionReport report = ReportMission(engine, stats);
        report.result = "error";
        std::printf("%s\n", report.ToJson().c_str());
    }
    return 1;
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

/// A replay starts from the recording's own saved progress, in a folder of its own: playing it
/// back never touches the player's saves.
struct ReplayFolder {
    fs::path path;
    bool Make() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "tankbattle-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
        return !path.empty();
    }
    ReplayFolder() = default;
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    ~ReplayFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void LogMissionEnd(eng::Engine& engine, const MissionCounts& counts, int played, int of, double startedAt) {
    MissionReport r = ReportMission(engine, counts);
    engine.log().Info("mission run {} of {}: mission {} {} after {:.1f} s, {} kills; memory {:.1f} MB", played, of,
                      r.mission, r.result, r.seconds - startedAt, r.kills, ResidentMegabytes());
}

/// Presses play-next-level at the start of the next frame, as a player's tap would (inside a
/// frame, so the scene it loads replaces this one at the frame's end). A clear has moved the
/// mission on already; after a failure or a mission that ran out of time the run goes on to the
/// next mission too, so that a soak plays them all (mission 1 again after the last one).
class NextMissionButton : public eng::Subsystem {
public:
    bool Press(eng::Engine& engine) {
        if (!engine.FindObjectOfType<EventHandler>()) return false;
        if (!GlobalInfo::MainGameInfo::levelCompleted) ++GlobalInfo::MainGameInfo::currentMission;
        pressed_ = true;
        return true;
    }
    void BeginFrame(eng::Engine& engine) override {
        if (!pressed_) return;
        pressed_ = false;
        auto* mission = engine.FindObjectOfType<EventHandler>();
        if (!mission) return;
        if (GlobalInfo::MainGameInfo::currentMission >= Missions::Count) GlobalInfo::MainGameInfo::currentMission = 0;
        mission->gameObject().SendMessage("OnPlayNextLevelPressed");
    }

private:
    bool pressed_ = false;
};

/// The mission's clear or failure panel is up: the flags of a clear or a failure, or the panel
/// alone (the failure ending that the level data may bind sets no flag).
bool EndPanelShows(eng::Engine& engine, eng::Ref<EventHandler>& mission) {
    if (GlobalInfo::MainGameInfo::levelCompleted || GlobalInfo::MainGameInfo::levelFailed) return true;
    if (!mission) mission = engine.FindObjectOfType<EventHandler>();
    const EventHandler* m = mission.get();
    if (!m) return false;
    for (const eng::GameObject* panel : {m->clearPanel.get(), m->failPanel.get()})
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
constexpr bool kLeakChecked = __has_feature(address_sanitizer);
#else
constexpr bool kLeakChecked = false;
#endif

/// The end of a run that went its whole way. It leaves the process at once once what it must keep
/// is out: the destruction moments run and the saves and the log are flushed, but the objects are
/// not torn down one by one (the system takes the memory back in one go). In a window that also
/// spares closing the sound device (up to 14 ms, and nothing more is heard either way) and the GL
/// context. A run with a screenshot (written as the renderer shuts down) or on a replay's own
/// saves folder goes the long way, and so does a sanitizer build, whose leak check needs the
/// teardown.
int EndRun(eng::Engine& engine, const Options& o, bool replaying, int code) {
    if (!o.screenshot.empty() || replaying || kLeakChecked) return code;
    engine.RunExitMoments();
    if (auto* prefs = engine.Get<eng::PrefsModule>()) prefs->store().Flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

struct LevelDataRead {
    std::shared_ptr<eng::LevelData> data;
    std::vector<eng::LoadError> errors;
};

int Run(const Options& o, const fs::path& assets, const eng::InputRecording* replay) {
    // The level data is read on a thread of its own while the modules start (the window and its
    // GL context take the longest).
#ifdef __EMSCRIPTEN__  // no threads in the browser build
    const auto readStart = std::launch::deferred;
#else
    const auto readStart = std::launch::async;
#endif
    std::future<LevelDataRead> levelRead = std::async(readStart, [assets] {
        LevelDataRead read;
        read.data = eng::LevelData::Open(assets, read.errors);
        return read;
    });
    eng::Engine engine;
    engine.Seed(o.seed);
    ModuleOptions mo;
    mo.headless = o.headless;
    mo.wantScreenshot = !o.screenshot.empty();
    mo.screenshotPath = o.screenshot;
    mo.width = o.width;
    mo.height = o.height;
    mo.fullscreen = o.fullscreen;
    mo.cacheDir = eng::ChooseCacheFolder(o.dataDir, std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    mo.openWindowAhead = true;  // the rest of the set-up and the scene load go on while the window opens
    std::unique_ptr<eng::RenderModule> rendering = StartRendering(engine, mo);

    auto folder = eng::DataFolder(o.dataDir);
    if (!folder.ok()) {
        engine.log().Error("cannot use a data folder: {}", folder.error);
        return 1;
    }
    const std::string logPath = (fs::path(folder.path) / "tankbattle.log").string();
    if (!engine.log().AttachFile(logPath))
        engine.log().Warn("cannot write the log file {} ({}); logging to standard error only", logPath,
                          std::strerror(errno));

    const fs::path prefsPath = fs::path(folder.path) / eng::kPreferencesFileName;
    std::string startingPrefs = o.record.empty() ? std::string() : ReadWholeFile(prefsPath);
    auto store = std::make_unique<eng::PreferencesStore>(prefsPath.string(), engine.log());
    if (auto level = ParseDifficulty(o.difficulty)) {  // saved like the settings panel's choice
        SaveDifficulty(*store, *level);
        if (!o.record.empty() && store->Flush()) startingPrefs = ReadWholeFile(prefsPath);
    }
    engine.AddSubsystem(std::make_unique<eng::PrefsModule>(std::move(store), /*watchWindow=*/!o.headless));

    RegisterAllComponents(engine.registry());
    mo.dataDir = folder.path;
    if (!InstallModules(engine, mo, std::move(rendering))) return 1;
    engine.AddSubsystem(std::make_unique<SaveWarning>());  // after the widgets: it draws over them

    auto [data, errors] = levelRead.get();
    for (auto& e : errors) engine.log().Error("level data: {}", e.ToString());
    if (!data || !errors.empty() || !engine.UseLevelData(data).empty()) {
        if (!errors.empty()) engine.log().Error("level data in {} could not be loaded; stopping", assets.string());
        if (o.report == "json") {
            MissionReport report;
            report.mission = o.mission;
            report.result = "error";
            std::printf("%s\n", report.ToJson().c_str());
        }
        return 1;
    }

    if (o.debugKeys) MainUtility::debugKeysEnabled = true;
    // after the input module, before the components: the pilot, the recorder or the replay.
    // From the launch scene the pilot walks the whole front end; with --mission or --scene it plays where it starts.
    const std::optional<PilotSkillLevel> skill = ParsePilotSkill(o.pilotSkill);
    const PilotSkillProfile profile = skill ? ProfileOf(*skill) : PilotSkillProfile{};
    FlowPilot* flow = o.autoplay && o.mission == 0 && o.scene.empty()
                          ? engine.AddSubsystem(std::make_unique<FlowPilot>(o.missions, o.report == "json", profile))
                          : nullptr;
    Pilot* pilot = o.autoplay && !flow ? engine.AddSubsystem(std::make_unique<Pilot>(profile)) : nullptr;
    if (o.autoplay && skill)  // right after the pilot: it errs the pilot's aim
        engine.AddSubsystem(std::make_unique<PilotSkill>(*skill, o.seed));
    ReplayPlayer* player = replay ? engine.AddSubsystem(std::make_unique<ReplayPlayer>(*replay)) : nullptr;
    // Headless runs are simulations: without --dt they step 1/60 s per frame, whatever the clock says.
    const float fixedDt = o.dt > 0 ? o.dt : (o.headless ? 1.0f / 60.0f : -1.0f);
    ReplayRecorder* recorder = nullptr;
    if (!o.record.empty()) {
        eng::InputRecording header;
        header.seed = o.seed;
        header.dt = fixedDt;
        header.mission = o.mission;
        header.scene = o.scene;
        header.preferences = startingPrefs;
        recorder = engine.AddSubsystem(std::make_unique<ReplayRecorder>(engine, std::move(header)));
    }
    auto* stats = engine.AddSubsystem(std::make_unique<MissionCounter>());
    auto* nextMission = o.missions > 1 && !flow ? engine.AddSubsystem(std::make_unique<NextMissionButton>()) : nullptr;
    const bool missionRun = o.mission > 0 || o.autoplay || !o.report.empty() || replay;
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
    if (!engine.LoadSceneNow(scene).empty()) return StopOnLevelDataErrors(engine, o, stats->counts());
    if (!FinishInstalling(engine)) return 1;
    // The program ends with this engine: a window's GL context is left to the exit.
    if (auto* render = engine.Get<eng::RenderModule>(); render && render->window() && !o.headless)
        render->window()->LeaveToProcessExit();

#ifdef __EMSCRIPTEN__
    eng::RunBrowserLoop(engine);  // the page's frame callbacks tick the engine from here on
    return 0;
#endif
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::optional<Clock::time_point> pilotDoneAt;
    eng::FramePacer pacer;  // caps a window's frame rate, idles while nothing changes
    int missionsPlayed = 0;
    bool waitingForNextMission = false;
    double missionStartedAt = 0;  // game time
    eng::Ref<EventHandler> missionOnScreen;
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
        if (engine.loadErrorCount() > 0) return StopOnLevelDataErrors(engine, o, stats->counts());
        if (engine.quitRequested()) break;
        // frame time, not game time: a clear, a failure or a pause stops the game clock
        if (o.maxSeconds >= 0 && engine.time().unscaledTime >= o.maxSeconds) break;
        bool missionOver = EndPanelShows(engine, missionOnScreen);
        // in a run of several missions, one that nobody can end (a stalemate) gives up after a while
        constexpr double kMostMissionSeconds = 900;
        if (nextMission && !waitingForNextMission && engine.time().time - missionStartedAt > kMostMissionSeconds)
            missionOver = true;
        if (nextMission) {  // a run of several missions
            if (waitingForNextMission) {
                if (missionOver) continue;  // the button is pressed; the next mission is loading
                waitingForNextMission = false;
                pilot->Restart(engine);
                stats->Restart();
            } else if (missionOver) {
                LogMissionEnd(engine, stats->counts(), ++missionsPlayed, o.missions, missionStartedAt);
                missionStartedAt = engine.time().time;
                waitingForNextMission = missionsPlayed < o.missions && nextMission->Press(engine);
                if (waitingForNextMission) continue;
            }
        }
        if (pilot && pilot->finished()) {
            // In a window the end panel stays up a few seconds, so the run can be watched to its end.
            constexpr double kEndPanelHoldSeconds = 4;
            if (o.headless) break;
            if (!pilotDoneAt) pilotDoneAt = Clock::now();
            if (Clock::now() - *pilotDoneAt >= std::chrono::duration<double>(kEndPanelHoldSeconds)) break;
        }
        if (flow && flow->finished()) break;
        if (player && player->finished(engine)) break;
        // a headless mission ends on its end panel: nobody is there to press its buttons
        if (o.headless && !flow && missionOver) break;
        if (o.headless && o.frames < 0 && o.maxSeconds < 0 && !o.autoplay && !replay) {
            // a headless run needs an end: without --frames or --max-seconds it runs one frame
            break;
        }
        // no pause after the last frame: the run ends here
        const bool lastFrame = o.frames >= 0 && frame + 1 >= o.frames;
        if (fixedDt <= 0 && !lastFrame) pacer.Wait(engine);
    }
    engine.log().Info("tankbattle: stopped after {} frames, {:.2f} s of game time", engine.time().frameCount,
                      engine.time().time);
    if (recorder) {
        std::string failure = eng::SaveRecording(recorder->Finish(engine), o.record);
        if (!failure.empty()) {
            engine.log().Error("--record: {}", failure);
            return 1;
        }
        engine.log().Info("recorded {} input events over {} frames to {}", recorder->Finish(engine).events.size(),
                          engine.time().frameCount, o.record);
    }
    if (flow) return EndRun(engine, o, replay, flow->Finish(engine));  // its report lines are out already
    if (!missionRun) return EndRun(engine, o, replay, 0);
    MissionReport report = ReportMission(engine, stats->counts());
    if (o.report == "json") std::printf("%s\n", report.ToJson().c_str());
    return EndRun(engine, o, replay, report.result == "cleared" ? 0 : 1);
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
    if (!o.screenshot.empty()) {
        fs::path folder = fs::absolute(fs::path(o.screenshot), ec).parent_path();
        if (!fs::is_directory(folder, ec)) {
            std::fprintf(stderr, "tankbattle: --screenshot %s: the folder %s does not exist\n", o.screenshot.c_str(),
                         folder.string().c_str());
            return 2;
        }
    }
    Options run = o;
    eng::InputRecording recording;
    ReplayFolder replayFolder;
    if (!o.replay.empty()) {
        std::string failure = eng::LoadRecording(o.replay, recording);
        if (!failure.empty()) {
            std::fprintf(stderr, "tankbattle: --replay %s\n", failure.c_str());
            return 2;
        }
        if (!replayFolder.Make()) {
            std::fprintf(stderr, "tankbattle: --replay: cannot make a folder for the replay's saved progress\n");
            return 1;
        }
        if (!recording.preferences.empty())
            std::ofstream(replayFolder.path / eng::kPreferencesFileName, std::ios::binary) << recording.preferences;
        run.seed = recording.seed;
        run.dt = recording.dt;
        run.mission = recording.mission;
        run.scene = recording.scene;
        run.frames = static_cast<int>(std::min<int64_t>(recording.frames, 1000000000));
        run.dataDir = replayFolder.path.string();
    }
    const auto started = fs::file_time_type::clock::now();
    int code = Run(run, assets, o.replay.empty() ? nullptr : &recording);
    if (!o.screenshot.empty() && code == 0) {
        // the render module writes the picture as the engine shuts down; a failure there is a failed run
        auto written = fs::last_write_time(o.screenshot, ec);
        if (ec || written < started - std::chrono::seconds(1)) {
            std::fprintf(stderr, "tankbattle: the screenshot %s was not written\n", o.screenshot.c_str());
            return 1;
        }
    }
    return code;
}
