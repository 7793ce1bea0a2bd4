// The SDL event behind a NativeEvent, for the engine modules that hand the input module's events
// on to SDL code of their own (Dear ImGui's SDL2 backend). Engine-internal: input.h only names
// it, so the public headers stay free of SDL.
#pragma once

#include <SDL.h>

namespace eng {

struct NativeEvent {
    const SDL_Event& sdl;
};

}  // namespace eng
