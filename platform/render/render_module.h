// The render module: draws every frame's scene and owns the screen.
//
// What it does
//   - Keeps the screen (window or offscreen surface) and its size, safe area and resolution.
//   - Every frame (see window.h for the order within a frame): shadow map of the sun, sky, the
//     enabled mesh renderers of every enabled camera in rising depth, then the particles. Fog
//     and the sky come from the scene's RenderSettings.
//   - Reads the drawn screen back as a 24-bit RGB image (screen capture).
//
// Outputs
//   Window     a window on the display (SDL2 picks X11 or Wayland)
//   Offscreen  no display: SDL's offscreen driver gives an OpenGL context on Mesa's software
//              renderer; frames are drawn and can be captured, nothing is shown
//   None       no GPU at all: cameras, screen size and components work, nothing is drawn and no
//              capture is possible. The simulation runs the same.
//
// Components register themselves here when enabled (MeshRenderer, Camera, Light,
// ParticleEmitter, RenderSettings), so a frame walks short lists, not the object tree.
//
// Dependencies: SDL2, OpenGL 3.3 core (shaders written to compile as GLSL ES 3.00 too).
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/render/image.h"
#include "platform/render/window.h"

namespace eng {

class Camera;
class Engine;
class GlRenderer;
class Light;
class Logger;
class MeshRenderer;
class ProgramCache;
class ParticleEmitter;
class RenderSettings;

enum class RenderOutput { None, Offscreen, Window };

struct RenderModuleDef {
    RenderOutput output = RenderOutput::None;
    int width = 1280;            ///< pixels
    int height = 720;            ///< pixels
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Tank Battle";
    std::string screenshotPath;  ///< when set, the last frame is written there as PNG when the module shuts down
    /// The first frame shows the GUI alone and the scene fades in after it (sceneFadeIn): a window's
    /// menu is up before the scene's shaders are built, which on a software renderer takes longer
    /// than everything else of the first frame together. Screenshot runs draw the scene at once.
    bool guiFirst = false;
    /// Where linked shader programs are kept between runs (empty: nowhere, every start builds them).
    std::string programCacheFolder;
};

/// Draw statistics of the last frame.
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;        ///< drawn from the cameras
    int shadowTriangles = 0;  ///< drawn into the sun's shadow map
    int shadowedTriangles = 0;  ///< of `triangles`, those drawn with shadow lookups
    int particles = 0;
};

class RenderModule : public Subsystem {
public:
    /// Opens the asked-for output. When that fails the module still comes back, without a GPU
    /// (output None), and `error` says what failed; whether that is fatal is the caller's call.
    static std::unique_ptr<RenderModule> Create(const RenderModuleDef& def, Logger& log, std::string* error = nullptr);
    /// Like Create, but the window and its GL context open on a thread of their own (they take
    /// longer than anything else of a start), while the caller goes on: components may register
    /// at once and hasGpu() says true, though the screen keeps the size asked for until the
    /// window is there. FinishOpening, before the first frame, waits for it and makes its context
    /// current on the calling thread. No SDL call may come from elsewhere in between.
    static std::unique_ptr<RenderModule> CreateOpeningAhead(const RenderModuleDef& def, Logger& log);
    /// Takes over what CreateOpeningAhead opened; false with `error` set when the window did not
    /// open (the module is then without a GPU). True at once for a module made by Create.
    bool FinishOpening(std::string* error = nullptr);
    ~RenderModule() override;

    RenderOutput output() const { return output_; }
    bool hasGpu() const { return renderer_ != nullptr || opening_.valid(); }
    /// The window and its GL context; null without a GPU.
    const std::shared_ptr<Window>& window() const { return window_; }
    /// The programs linked on earlier runs, for whatever else draws on the context (the GUI);
    /// null without a GPU.
    const ProgramCache* programCache() const { return programs_.get(); }

    // [SECTION] Screen
    int screenWidth() const;
    int screenHeight() const;
    ScreenRect safeArea() const;
    bool fullscreen() const;
    /// Changes the screen size (window or offscreen surface). False when the window refuses.
    bool SetResolution(int width, int height, bool fullscreen);

    // [SECTION] Screen capture
    /// The pixels of the screen as drawn so far this frame (after AfterGui: with the GUI), or of
    /// the last presented frame. False without a GPU; the image then has the screen's size, black.
    bool ReadScreenPixels(Image& out);
    /// Captures and writes a PNG file; false with a log line on failure.
    bool WriteScreenshot(const std::string& path);

    // [SECTION] Scene lists (components call these from OnEnable/OnDisable)
    void Register(MeshRenderer* r) { Add(renderers_, r); }
    void Unregister(MeshRenderer* r) { Remove(renderers_, r); }
    void Register(Camera* c) { Add(cameras_, c); }
    void Unregister(Camera* c) { Remove(cameras_, c); }
    void Register(Light* l) { Add(lights_, l); }
    void Unregister(Light* l) { Remove(lights_, l); }
    void Register(ParticleEmitter* p) { Add(emitters_, p); }
    void Unregister(ParticleEmitter* p) { Remove(emitters_, p); }
    void Register(RenderSettings* s) { Add(settings_, s); }
    void Unregister(RenderSettings* s) { Remove(settings_, s); }

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.front(); }
    /// The enabled camera on an object tagged "MainCamera", else the enabled camera of highest depth.
    Camera* mainCamera() const;

    const FrameStats& lastFrameStats() const { return stats_; }
    /// Frames go straight into the window, unless a screenshot is to be taken at the end (it reads
    /// a frame that outlives the swap) or there is no window.
    bool drawsToWindow() const { return output_ == RenderOutput::Window && def_.screenshotPath.empty(); }
    /// How far the scene has faded in, 0 to 1, when the first frame showed the GUI alone (guiFirst):
    /// 0 until the scene is first drawn (the frame that builds its shaders), then rising to 1 over
    /// kSceneFadeSeconds. Always 1 otherwise. The GUI covers what is not shown yet.
    float sceneFadeIn() const;
    static constexpr double kSceneFadeSeconds = 0.3;

    // [SECTION] Frame (Subsystem)
    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    void EndFrame(Engine& engine) override;

private:
    RenderModule(const RenderModuleDef& def, Logger& log);
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        for (T* x : list)
            if (x == item) return;
        list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // keeps drawing order stable
                return;
            }
    }

    Logger& log_;
    RenderModuleDef def_;
    RenderOutput output_ = RenderOutput::None;
    int width_, height_;         // screen size without a window
    struct Screen;  // a window with its context, program cache and renderer, or why there is none
    static std::unique_ptr<Screen> OpenScreen(const RenderModuleDef& def, int width, int height);
    void Adopt(Screen& screen);

    std::shared_ptr<Window> window_;
    std::unique_ptr<ProgramCache> programs_;
    std::unique_ptr<GlRenderer> renderer_;
    std::future<std::unique_ptr<Screen>> opening_;  // CreateOpeningAhead: until FinishOpening
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<RenderSettings*> settings_;
    FrameStats stats_;
    bool sceneHeld_ = false;     // guiFirst: the scene waits for the first frame to be presented
    double sceneDrawnAt_ = -1;   // unscaled time of the frame that first drew it (-1: not yet)
    double frameTime_ = 0;       // unscaled time of the last frame drawn
    uint64_t frames_ = 0;        // frames drawn
    bool buildErrorLogged_ = false;
};

/// Screen size of an engine in pixels: the render module's, or 1280 × 720 without one.
int ScreenWidth(const Engine& engine);
int ScreenHeight(const Engine& engine);

}  // namespace eng
