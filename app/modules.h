// The modules and component classes the program puts into its engine.
#pragma once

#include <memory>
#include <string>

#include "platform/render/render_module.h"

namespace eng {
class Engine;
class Registry;
}  // namespace eng

struct ModuleOptions {
    bool headless = false;       ///< no window; render off-screen only if a screenshot is asked for
    bool wantScreenshot = false;
    std::string screenshotPath;  ///< PNG written after the last frame
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string dataDir;         ///< the user's data folder (saves, log)
    std::string cacheDir;        ///< what the game can make again (compiled shaders); empty: nothing is kept
    /// A window (not full screen, whose size is known only once it is open) opens on a thread of
    /// its own while the caller goes on; FinishInstalling waits for it before the first frame.
    bool openWindowAhead = false;
};

/// Registers every component class of the engine layer and the game with the registry.
void RegisterAllComponents(eng::Registry& registry);
/// Adds the engine modules (physics, rendering, input, audio, widgets) to an engine.
/// Returns false with a log line when a module that was asked for cannot start.
/// With openWindowAhead, starts the window opening on a thread of its own at once, for the program
/// to hand to InstallModules once the rest of its set-up is done; null otherwise.
std::unique_ptr<eng::RenderModule> StartRendering(eng::Engine& engine, const ModuleOptions& options);
bool InstallModules(eng::Engine& engine, const ModuleOptions& options,
                    std::unique_ptr<eng::RenderModule> rendering = nullptr);
/// After InstallModules with openWindowAhead, before the first frame: waits for the window and
/// takes its GL context over. Returns false with a log line when the window did not open.
bool FinishInstalling(eng::Engine& engine);
