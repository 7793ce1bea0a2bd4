// The game's window and its OpenGL context (SDL2, OpenGL 3.3 core).
//
// For the other engine modules that draw or read input:
//   - native() holds SDL's window and GL context (platform/render/native_window.h), what SDL and
//     Dear ImGui's SDL2 backend need (ImGui_ImplSDL2_InitForOpenGL(native().window,
//     native().context)).
//   - Frame order inside Engine::Tick, as the render module runs it:
//       BeginFrame  the render module pumps SDL's events (the input module polls them) and reads the
//                   drawable size; resizes show up in width()/height() here
//       Render      the render module draws the 3D scene: straight into the window, or into its scene
//                   framebuffer off-screen and when a screenshot is to be taken at the end
//       BeforeGui / AfterGui
//                   GUI and widgets draw now, into whatever framebuffer is bound (viewport = the whole
//                   screen). Do not bind another one.
//       end-of-frame routines  (screen captures read the frame here: it holds the GUI too)
//       EndFrame    the render module copies the scene framebuffer to the window if it used one, and
//                   swaps: the frame is presented, presentedFrames() grows by one
//   - Hold the shared_ptr from RenderModule::window() if you need the context in your own destructor;
//     the context lives as long as the last holder.
//   - Headless runs use SDL's "offscreen" video driver (EGL, Mesa's llvmpipe): same context, no display.
//
// Screen rectangles (safeArea) are in pixels with the origin at the bottom-left, like projected points.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

struct NativeWindow;

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct WindowDef {
    std::string title = "Tank Battle";
    int width = 1280;          ///< pixels
    int height = 720;          ///< pixels
    bool fullscreen = false;   ///< desktop full screen
    bool offscreen = false;    ///< no display: SDL's offscreen driver, nothing shown
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    /// Opens the window and makes its context current; null with `error` set when that is not possible.
    static std::shared_ptr<Window> Create(const WindowDef& def, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// SDL's window and GL context, for the engine modules that talk to SDL (native_window.h).
    const NativeWindow& native() const { return *native_; }
    bool offscreen() const { return offscreen_; }
    bool fullscreen() const { return fullscreen_; }

    /// Drawable size in pixels, as read at the start of the frame.
    int width() const { return width_; }
    int height() const { return height_; }
    /// The part of the screen not covered by notches or rounded corners: the whole window on a desktop,
    /// less the insets set for emulating a phone.
    ScreenRect safeArea() const;
    void SetSafeAreaInsets(float left, float right, float top, float bottom);

    /// Changes the size (and full-screen state). An offscreen window just takes the new size.
    bool SetResolution(int width, int height, bool fullscreen);
    /// Reads the drawable size again (the render module does this every frame).
    void RefreshSize();
    /// Swaps the buffers (nothing to show offscreen) and counts the frame.
    void Present();
    uint64_t presentedFrames() const { return presented_; }

    /// The program ends when this window closes: its GL context and the window are left for the
    /// system to reclaim at exit instead of being freed one by one (freeing a context that has
    /// drawn costs tens of milliseconds on llvmpipe, freeing the whole process almost nothing).
    void LeaveToProcessExit() { leaveToProcessExit_ = true; }
    /// Makes the GL context current on the calling thread (false: SDL refused), or current on none
    /// (after opening the window on another thread than the one that draws).
    bool MakeContextCurrent();
    void ReleaseContext();

private:
    Window();

    std::unique_ptr<NativeWindow> native_;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0;
    float insetLeft_ = 0, insetRight_ = 0, insetTop_ = 0, insetBottom_ = 0;
    uint64_t presented_ = 0;
    bool leaveToProcessExit_ = false;
};

}  // namespace eng
