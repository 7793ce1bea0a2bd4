/*
 * Opens the screen, hands each frame's scene lists to the GL renderer in one FrameInput, and
 * presents or captures the result. OpenScreen builds window, program cache and renderer as a
 * bundle, and Adopt moves it into the module whole or not at all, so a set window_ implies a set
 * renderer_. The bundle comes directly in Create, or through the future opening_, which
 * FinishOpening collects on the drawing thread before the first frame. Render records the frame
 * times from which sceneFadeIn works out the fade. Without a renderer, sizes come from width_ and
 * height_ and nothing is drawn.
 */
#include "platform/render/render_module.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/program_cache.h"
#include "platform/render/render_settings.h"

namespace eng {

// The size is raised to at least 1 x 1, so a def of 0 x -5 becomes 1 x 1; def_ itself keeps the
// values as given.
RenderModule::RenderModule(const RenderModuleDef& def, Logger& log)
    : log_(log), def_(def), width_(std::max(1, def.width)), height_(std::max(1, def.height)) {}

// Members are destroyed in reverse order, so a bundle that is not adopted drops its renderer
// first, then the cache the renderer was given a pointer to, and the window with the GL context
// last.
struct RenderModule::Screen {
    std::shared_ptr<Window> window;
    std::unique_ptr<ProgramCache> programs;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
};

// Static and free of module state, so CreateOpeningAhead can run it on another thread. The result
// is never null: failure shows as a null renderer with the reason in error.
std::unique_ptr<RenderModule::Screen> RenderModule::OpenScreen(const RenderModuleDef& def, int width, int height) {
    auto screen = std::make_unique<Screen>();
    WindowDef wd;
    wd.title = def.title;
    wd.width = width;
    wd.height = height;
    wd.fullscreen = def.fullscreen;
    wd.offscreen = def.output == RenderOutput::Offscreen;
    wd.vsync = def.vsync;
    screen->window = Window::Create(wd, screen->error);
    if (!screen->window) return screen;
    screen->programs = std::make_unique<ProgramCache>(def.programCacheFolder);
    screen->renderer = GlRenderer::Create(screen->error, screen->programs.get());
    // A window without a renderer is not kept. Callers can therefore test window alone to know
    // whether there is a context to release or make current.
    if (!screen->renderer) {
        screen->programs.reset();
        screen->window.reset();
    }
    return screen;
}

void RenderModule::Adopt(Screen& screen) {
    if (!screen.renderer) return;  // no GPU: the game runs, nothing is drawn
    window_ = std::move(screen.window);
    programs_ = std::move(screen.programs);
    renderer_ = std::move(screen.renderer);
    output_ = def_.output;
    // The GUI-first start is dropped when a screenshot is wanted, so that even a one-frame run has
    // the scene in its image.
    sceneHeld_ = def_.guiFirst && def_.screenshotPath.empty();
}

std::unique_ptr<RenderModule> RenderModule::Create(const RenderModuleDef& def, Logger& log, std::string* error) {
    std::unique_ptr<RenderModule> m(new RenderModule(def, log));
    if (def.output == RenderOutput::None) return m;
    std::unique_ptr<Screen> screen = OpenScreen(def, m->width_, m->height_);
    // Failure is reported but not fatal: Adopt then leaves output_ at None and the module is
    // returned all the same.
    if (!screen->renderer && error) *error = screen->error;
    m->Adopt(*screen);
    return m;
}

std::unique_ptr<RenderModule> RenderModule::CreateOpeningAhead(const RenderModuleDef& def, Logger& log) {
    std::unique_ptr<RenderModule> m(new RenderModule(def, log));
    if (def.output == RenderOutput::None) return m;
#ifdef __EMSCRIPTEN__  // no threads in the browser build: opened when finished
    const auto start = std::launch::deferred;
#else
    // Naming the policy matters: the default one would let the library defer the work until get(),
    // and nothing would open ahead.
    const auto start = std::launch::async;
#endif
    // def and the clamped size are captured by value, because the caller's def may be gone before
    // the thread reads it.
    m->opening_ = std::async(start, [def, width = m->width_, height = m->height_] {
        std::unique_ptr<Screen> screen = OpenScreen(def, width, height);
        // A GL context can be current on one thread at a time, so it has to be let go here before
        // FinishOpening can take it on the drawing thread.
        if (screen->window) screen->window->ReleaseContext();  // the engine's thread draws
        return screen;
    });
    return m;
}

bool RenderModule::FinishOpening(std::string* error) {
    if (!opening_.valid()) return true;  // made by Create, which said then what it could open
    // get() blocks until the opening is done, or runs it right here in the deferred case. It also
    // empties the future, so from now on hasGpu() depends on renderer_ alone.
    std::unique_ptr<Screen> screen = opening_.get();
    // If the context cannot be taken over, dropping the renderer makes Adopt refuse the whole
    // bundle, and the window closes with screen at the end of this function.
    if (screen->window && !screen->window->MakeContextCurrent()) {
        screen->error = "cannot use the window's OpenGL context on the engine's thread";
        screen->renderer.reset();
    }
    if (!screen->renderer && error) *error = screen->error;
    Adopt(*screen);
    return renderer_ != nullptr;
}

RenderModule::~RenderModule() {
    if (opening_.valid()) FinishOpening();  // what it opened goes with the context current here
    // The capture needs the renderer, so it comes before the resets below. The window is released
    // after this body, when window_ is destroyed as a member, unless someone else still holds the
    // shared_ptr.
    if (!def_.screenshotPath.empty()) WriteScreenshot(def_.screenshotPath);
    renderer_.reset();  // its GL objects go while the context is still there
    programs_.reset();
}

// [SECTION] Screen

int RenderModule::screenWidth() const { return window_ ? window_->width() : width_; }
int RenderModule::screenHeight() const { return window_ ? window_->height() : height_; }

ScreenRect RenderModule::safeArea() const {
    if (window_) return window_->safeArea();
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

bool RenderModule::fullscreen() const { return window_ ? window_->fullscreen() : def_.fullscreen; }

bool RenderModule::SetResolution(int width, int height, bool fullscreen) {
    // Without a window there is nothing to resize, so the request is just stored for
    // screenWidth(), screenHeight() and fullscreen() to report, and it succeeds.
    if (!window_) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
        def_.fullscreen = fullscreen;
        return true;
    }
    return window_->SetResolution(width, height, fullscreen);
}

// [SECTION] Screen capture

bool RenderModule::ReadScreenPixels(Image& out) {
    if (renderer_ && renderer_->ReadPixels(out)) return true;
    // The caller gets an image of the screen's size even on failure, so code that ignores the
    // result still has valid dimensions.
    out.Resize(screenWidth(), screenHeight());
    return false;
}

bool RenderModule::WriteScreenshot(const std::string& path) {
    Image image;
    if (!ReadScreenPixels(image)) {
        log_.Error("screenshot {}: cannot take a screenshot without OpenGL (nothing is drawn)", path);
        return false;
    }
    std::string error;
    if (!WritePngFile(image, path, error)) {
        log_.Error("screenshot: {}", error);
        return false;
    }
    log_.Info("screenshot: wrote {} ({} x {})", path, image.width, image.height);
    return true;
}

// [SECTION] Scene lists

Camera* RenderModule::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        // The first enabled camera with the tag wins at once, whatever its depth. Depth only
        // decides among untagged ones, and there the strict comparison keeps the earliest
        // registered of equals.
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

// [SECTION] Frame

void RenderModule::BeginFrame(Engine&) {
    if (!window_) return;
    if (!window_->offscreen()) SDL_PumpEvents();  // the input module polls them; the window stays responsive
    window_->RefreshSize();
}

void RenderModule::Render(Engine& engine) {
    // Cleared before the renderer check, so a module without a GPU reports zeros.
    stats_ = {};
    if (!renderer_) return;
    // Every camera clears the whole screen, so the one drawn last (highest depth) is the one seen.
    const Camera* top = nullptr;
    // Unlike mainCamera(), the tag plays no part here and >= lets the later registered camera win
    // a tie: with depths 0, 1, 1 the third one is taken.
    for (const Camera* c : cameras_)
        if (c->isActiveAndEnabled() && (!top || c->depth >= top->depth)) top = c;
    FrameInput in;
    in.width = screenWidth();
    in.height = screenHeight();
    in.camera = top;
    in.renderers = renderers_;
    in.lights = lights_;
    in.emitters = emitters_;
    if (RenderSettings* s = settings()) in.look = s->look();
    in.toWindow = drawsToWindow();
    in.time = static_cast<float>(engine.time().time);
    frameTime_ = engine.time().unscaledTime;
    if (sceneHeld_) {
        // With guiFirst, frame 0 is drawn without a camera. The first later frame that has one
        // stamps sceneDrawnAt_, and the fade counts from there; frames without a camera in between
        // leave it at -1.
        if (frames_ == 0) in.camera = nullptr;  // cleared: the GUI alone
        else if (sceneDrawnAt_ < 0 && in.camera) sceneDrawnAt_ = frameTime_;
    }
    ++frames_;
    renderer_->DrawFrame(in, stats_);
    // Logged once per module, since the error would otherwise repeat with every frame.
    if (!buildErrorLogged_ && !renderer_->buildError().empty()) {
        buildErrorLogged_ = true;
        log_.Error("render: a shader program does not build, so some of the scene is not drawn: {}",
                   renderer_->buildError());
    }
}

float RenderModule::sceneFadeIn() const {
    if (!sceneHeld_) return 1;
    if (sceneDrawnAt_ < 0) return 0;
    // A scene first drawn at 2.0 s is at (2.15 - 2.0) / 0.3 = 0.5 in a frame at 2.15 s, and stays
    // at 1 from 2.3 s on. Unscaled time keeps the fade going when game time is slowed or paused.
    return static_cast<float>(std::clamp((frameTime_ - sceneDrawnAt_) / kSceneFadeSeconds, 0.0, 1.0));
}

void RenderModule::EndFrame(Engine&) {
    if (!window_) return;
    // There are three cases: offscreen frames are only finished, frames kept for a screenshot are
    // copied to the window first, and frames drawn straight into the window need just the swap.
    // Present runs in all of them, so the frame count grows offscreen too.
    if (window_->offscreen())
        renderer_->Finish();
    else if (!drawsToWindow())
        renderer_->CopyToWindow(window_->width(), window_->height());
    window_->Present();
}

// The fallback covers an engine with no render module; a module without a GPU still answers with
// its own stored size.
int ScreenWidth(const Engine& engine) {
    auto* m = engine.Get<RenderModule>();
    return m ? m->screenWidth() : 1280;
}

int ScreenHeight(const Engine& engine) {
    auto* m = engine.Get<RenderModule>();
    return m ? m->screenHeight() : 720;
}

}  // namespace eng
