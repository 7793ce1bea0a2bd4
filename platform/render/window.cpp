/*
 * Wraps one SDL window and its OpenGL context, from starting SDL's video to shutting it down.
 * Create picks the driver, sets the GL attributes, opens the window and then the context, in that
 * order, and gives back null with an error text if a step fails. Afterwards width_ and height_
 * hold the drawable size: RefreshSize reads it from SDL for a real window, while an offscreen one
 * keeps what Create or SetResolution stored. The context can be moved between threads with
 * ReleaseContext on the old one and MakeContextCurrent on the new one.
 */
#include "platform/render/window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/render/native_window.h"

namespace eng {

// Defined here because the header only forward-declares NativeWindow, and make_unique needs the
// full type.
Window::Window() : native_(std::make_unique<NativeWindow>()) {}

std::shared_ptr<Window> Window::Create(const WindowDef& def, std::string& error) {
    if (def.offscreen) {
        // SDL's own fallback to offscreen prints warnings and tries the display first; ask for it outright.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SDL counts the starts of a subsystem, so each failure path below has to give this one back
    // exactly once, either by hand or through the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL's video (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!def.offscreen) {
        // Without a display SDL falls back to a driver that shows nothing; a window nobody can see is an
        // error, unless SDL_VIDEODRIVER asked for exactly that.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        // An empty SDL_VIDEODRIVER counts as not set. With "dummy" chosen by SDL itself this is an
        // error; with SDL_VIDEODRIVER=dummy the window opens unseen, as asked.
        if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
            error = "no display to open a window on (SDL found only its \"" + driver + "\" video driver)";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    std::shared_ptr<Window> w(new Window());
    w->offscreen_ = def.offscreen;
    w->fullscreen_ = def.fullscreen && !def.offscreen;

#if defined(TB_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

#ifdef __EMSCRIPTEN__
    // The browser's canvas keeps CSS pixels: touch sizes stay as on the desktop, and a phone's
    // 3x backing store would cost nine times the fill.
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (def.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (def.resizable && !def.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    // This mode takes over the desktop's own resolution, so the width and height below do not
    // decide the full-screen size.
    if (w->fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::max(1, def.width), height = std::max(1, def.height);
    w->native_->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->native_->window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        // The destructor ends SDL's video only when there is a window, so with none it has to be
        // done here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->native_->context = SDL_GL_CreateContext(w->native_->window);
    if (!w->native_->context) {
        error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->native_->window, w->native_->context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    if (!def.offscreen) SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
    if (def.offscreen) {
        w->width_ = width;
        w->height_ = height;
    } else {
        // The drawable can be larger than the size asked for: on a 2x high-DPI display a 1280 x
        // 720 window may have 2560 x 1440 pixels.
        w->RefreshSize();
    }
    return w;
}

Window::~Window() {
    if (leaveToProcessExit_) return;
    // The context goes before its window, and the video subsystem last. The window pointer is
    // still non-null after SDL_DestroyWindow, so the second test tells whether Create got far
    // enough to leave the shutdown to this destructor.
    if (native_->context) SDL_GL_DeleteContext(native_->context);
    if (native_->window) SDL_DestroyWindow(native_->window);
    if (native_->window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ScreenRect Window::safeArea() const {
    // With a width of 1280 and insets of 100 left and 60 right, the area starts at x = 100 and is
    // 1120 wide. Insets larger than the window give a size of 0, not a negative one. The bottom
    // inset is the y, as the origin is at the bottom-left.
    float w = std::max(0.0f, static_cast<float>(width_) - insetLeft_ - insetRight_);
    float h = std::max(0.0f, static_cast<float>(height_) - insetTop_ - insetBottom_);
    return {insetLeft_, insetBottom_, w, h};
}

void Window::SetSafeAreaInsets(float left, float right, float top, float bottom) {
    insetLeft_ = std::max(0.0f, left);
    insetRight_ = std::max(0.0f, right);
    insetTop_ = std::max(0.0f, top);
    insetBottom_ = std::max(0.0f, bottom);
}

bool Window::SetResolution(int width, int height, bool fullscreen) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Offscreen, the fullscreen argument is ignored and the new size counts at once.
    if (offscreen_) {
        width_ = width;
        height_ = height;
        return true;
    }
    if (fullscreen != fullscreen_) {
        // fullscreen_ changes only after SDL agrees, so a refusal leaves the recorded state and
        // size as they were.
        if (SDL_SetWindowFullscreen(native_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
        fullscreen_ = fullscreen;
    }
    if (!fullscreen_) SDL_SetWindowSize(native_->window, width, height);
    // Reads back what the window really got, which may differ from the request; in full screen the
    // requested size is not used at all.
    RefreshSize();
    return true;
}

void Window::RefreshSize() {
    if (offscreen_) return;  // the offscreen surface keeps the size it was given
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    // A drawable reported as empty is ignored and the last usable size stays.
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

bool Window::MakeContextCurrent() { return SDL_GL_MakeCurrent(native_->window, native_->context) == 0; }

// A null context detaches whatever is current on the calling thread, so this must run on the
// thread that holds the context.
void Window::ReleaseContext() { SDL_GL_MakeCurrent(native_->window, nullptr); }

void Window::Present() {
    if (!offscreen_) SDL_GL_SwapWindow(native_->window);
    ++presented_;
}

}  // namespace eng
