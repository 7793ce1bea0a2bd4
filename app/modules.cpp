// Each module adds its line here as it lands.
#include "app/modules.h"

#include <cstdlib>
#include <future>

#include "app/moment_logger.h"
#include "app/scripted_messages.h"
#include "content/camo_patterns.h"
#include "content/render_content.h"
#include "content/sounds.h"
#include "enemies/register.h"
#include "frontend/register.h"
#include "mission/register.h"
#include "platform/audio/audio.h"
#include "platform/audio/register.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/kits/register.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "platform/render/register.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"
#include "platform/services/ad_platform.h"
#include "platform/services/game_services.h"
#include "platform/services/link_opener.h"
#include "platform/services/service_settings.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/register.h"
#include "platform/ui/ui.h"
#include "services/register.h"
#include "tank/register.h"
#include "world/register.h"

void RegisterAllComponents(eng::Registry& registry) {
    registry.Register<MomentLogger>();
    registry.Register<ScriptedMessages>();
    eng::RegisterPhysicsComponents(registry);
    eng::RegisterKitComponents(registry);
    eng::RegisterRenderComponents(registry);
    content::RegisterContentComponents(registry);
    RegisterTankComponents(registry);
    eng::RegisterUiComponents(registry);
    eng::RegisterAudioComponents(registry);
    RegisterMissionComponents(registry);
    RegisterEnemiesComponents(registry);
    RegisterWorldComponents(registry);
    RegisterServicesComponents(registry);
    RegisterFrontendComponents(registry);
}

namespace {

constexpr const char* kNoWindow = "cannot open the game window: {} (try --headless)";

eng::RenderModuleDef RenderDefOf(const ModuleOptions& options) {
    // Headless runs draw off-screen only when a screenshot is asked for; otherwise they create no
    // GL context at all.
    eng::RenderModuleDef render;
    render.output = !options.headless        ? eng::RenderOutput::Window
                    : options.wantScreenshot ? eng::RenderOutput::Offscreen
                                             : eng::RenderOutput::None;
    render.width = options.width;
    render.height = options.height;
    render.fullscreen = options.fullscreen;
    render.screenshotPath = options.screenshotPath;  // written when the engine shuts down
    render.guiFirst = render.output == eng::RenderOutput::Window;  // the menu shows before the scene's shaders build
    if (!options.cacheDir.empty()) render.programCacheFolder = options.cacheDir + "/programs";
    return render;
}

}  // namespace

std::unique_ptr<eng::RenderModule> StartRendering(eng::Engine& engine, const ModuleOptions& options) {
#ifdef __EMSCRIPTEN__  // no threads in the browser build
    const bool ahead = false;
#else
    const bool ahead = !options.headless && options.openWindowAhead && !options.fullscreen;
#endif
    return ahead ? eng::RenderModule::CreateOpeningAhead(RenderDefOf(options), engine.log()) : nullptr;
}

bool InstallModules(eng::Engine& engine, const ModuleOptions& options, std::unique_ptr<eng::RenderModule> rendering) {
#ifdef __EMSCRIPTEN__  // no threads in the browser build
    const bool window = false;
#else
    const bool window = !options.headless;
#endif
    // Rendering first: input and the GUI attach to its window and GL context. The window and its
    // GL context take longer to open than anything else of a start: with openWindowAhead they
    // open on a thread of their own (from StartRendering on, when the caller started it) while
    // the rest is set up here and the caller loads the scene.
    const eng::RenderModuleDef render = RenderDefOf(options);
    std::unique_ptr<eng::RenderModule> renderModule = rendering ? std::move(rendering) : StartRendering(engine, options);
    // Physics steps in the engine's fixed steps, headless or not. In a window its world (Bullet's
    // pools) is made on a thread of its own while the window and its GL context open.
    std::future<std::unique_ptr<eng::PhysicsWorld>> physicsModule =
        std::async(window ? std::launch::async : std::launch::deferred, [] { return std::make_unique<eng::PhysicsWorld>(); });
    // Sound: the default device in a window, opened and given its synthesised clips on a thread of
    // its own while the window and its GL context open; headless runs are silent.
    eng::AudioDef audio;
    audio.output = options.headless ? eng::AudioOutput::None : eng::AudioOutput::Device;
    if (const char* folder = std::getenv("TB_SOUND_TRACE")) audio.traceFolder = folder;  // scripts/listen.sh
    auto makeAudio = [&log = engine.log(), audio, headless = options.headless] {
        auto module = std::make_unique<eng::Audio>(log, audio);
        content::AddGameSounds(*module, headless ? content::GameSounds::Silent : content::GameSounds::Synthesised);
        return module;
    };
    std::future<std::unique_ptr<eng::Audio>> audioModule =
        std::async(window ? std::launch::async : std::launch::deferred, makeAudio);

    // The recipes first: in a window, the menu's first textures are made on a thread of their own
    // while the window and its GL context open.
    auto libraryModule = std::make_unique<eng::RenderLibrary>();
    content::AddRenderContent(*libraryModule);
    content::AddCamoPatterns(*libraryModule);  // the garage's paint jobs
    if (render.output == eng::RenderOutput::Window)
        libraryModule->BuildAhead({"ground", "camo", "track"});  // the menu's ground and the tank on show
    // The GUI's font is baked on a thread of its own while the window and its GL context open.
    auto uiModule = std::make_unique<eng::Ui>(engine);
    if (render.output == eng::RenderOutput::Window && !options.fullscreen)
        uiModule->BakeFontsAhead(eng::Vec2(static_cast<float>(options.width), static_cast<float>(options.height)));
    std::string renderError;
    if (!renderModule) renderModule = eng::RenderModule::Create(render, engine.log(), &renderError);
    if (render.output == eng::RenderOutput::Window && !renderModule->hasGpu()) {
        engine.log().Error(kNoWindow, renderError);
        return false;
    }
    if (render.output == eng::RenderOutput::Offscreen && !renderModule->hasGpu())
        engine.log().Warn("headless: no OpenGL available ({}), so no screenshot can be taken; the game runs without "
                          "drawing",
                          renderError);
    const bool drawn = renderModule->hasGpu();
    engine.AddSubsystem(physicsModule.get());
    engine.AddSubsystem(std::move(renderModule));
    auto* library = engine.AddSubsystem(std::move(libraryModule));
    if (!drawn) library->UsePlainTextures();  // nothing is drawn: no texture synthesis

    // Input reads the window's events (the UI module attaches it once the window is there);
    // headless runs get scripted input only.
    engine.AddSubsystem(std::make_unique<eng::Input>(engine.log()));
    engine.AddSubsystem(audioModule.get());
    // Widgets and the GUI pass, drawn on the render module's GL context when it has one. Every
    // button click ticks.
    auto* ui = engine.AddSubsystem(std::move(uiModule));
    if (auto* sound = engine.Get<eng::Audio>(); sound && !sound->silent())
        ui->SetClickFeedback([sound] {
            eng::VoiceSettings tick;
            tick.spatial = false;
            tick.volume = 0.45f;
            sound->Play(content::SoundNames::Click, tick);
        });
    // Store pages and mail links go to the desktop's opener.
    engine.AddSubsystem(std::make_unique<eng::LinkOpener>(engine.log()));
    // Stand-ins for the ad networks, the game services and the share sheet.
    engine.AddSubsystem(std::make_unique<eng::ServiceSettings>())->dataFolder = options.dataDir;
    engine.AddSubsystem(std::make_unique<eng::AdPlatform>(engine));
    engine.AddSubsystem(std::make_unique<eng::GameServices>(
        engine, options.dataDir.empty() ? std::string() : options.dataDir + "/gameservices.json"));
    engine.AddSubsystem(std::make_unique<eng::ShareSheet>(engine));
    return true;
}

bool FinishInstalling(eng::Engine& engine) {
    auto* render = engine.Get<eng::RenderModule>();
    std::string error;
    if (!render || render->FinishOpening(&error)) return true;
    engine.log().Error(kNoWindow, error);
    return false;
}
