// SDL's handles behind a Window, for the engine modules that talk to SDL themselves: input reads
// the window's events and size, Dear ImGui's SDL2/OpenGL3 backends draw into its context.
// Engine-internal: window.h only names it, so the public headers stay free of SDL.
#pragma once

#include <SDL.h>

namespace eng {

struct NativeWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

}  // namespace eng
