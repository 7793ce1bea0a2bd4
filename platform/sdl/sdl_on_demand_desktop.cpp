// SDL, loaded on the first call of one of its functions instead of at program start.
//
// A headless run calls none of them, and loading SDL with the libraries it is linked with
// (X11, Wayland, PulseAudio, D-Bus and some forty more) takes several milliseconds at every
// start. So the engine does not link SDL: the functions it uses are defined here, and each
// looks up SDL's own on its first call. A function the engine starts using must be added here;
// the link fails until it is.
#include <SDL.h>

#include "platform/core/on_demand_library.h"

namespace {

constexpr eng::OnDemandLibrary kSdl{"libSDL2-2.0.so.0", "SDL"};

}  // namespace

#define SDL_ON_DEMAND(...) ON_DEMAND_FUNCTION(kSdl, __VA_ARGS__)

SDL_ON_DEMAND(void, SDL_AddEventWatch, (SDL_EventFilter filter, void *userdata), (filter, userdata))
SDL_ON_DEMAND(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled))
SDL_ON_DEMAND(SDL_Cursor *, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id))
SDL_ON_DEMAND(SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
SDL_ON_DEMAND(void, SDL_DelEventWatch, (SDL_EventFilter filter, void *userdata), (filter, userdata))
SDL_ON_DEMAND(void, SDL_DestroyWindow, (SDL_Window *window), (window))
SDL_ON_DEMAND(void, SDL_FreeCursor, (SDL_Cursor *cursor), (cursor))
SDL_ON_DEMAND(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window *window), (window))
SDL_ON_DEMAND(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
SDL_ON_DEMAND(void, SDL_GL_GetDrawableSize, (SDL_Window *window, int *w, int *h), (window, w, h))
SDL_ON_DEMAND(int, SDL_GL_MakeCurrent, (SDL_Window *window, SDL_GLContext context), (window, context))
SDL_ON_DEMAND(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
SDL_ON_DEMAND(int, SDL_GL_SetSwapInterval, (int interval), (interval))
SDL_ON_DEMAND(void, SDL_GL_SwapWindow, (SDL_Window *window), (window))
SDL_ON_DEMAND(void, SDL_GameControllerClose, (SDL_GameController *gamecontroller), (gamecontroller))
SDL_ON_DEMAND(Sint16, SDL_GameControllerGetAxis, (SDL_GameController *gamecontroller, SDL_GameControllerAxis axis), (gamecontroller, axis))
SDL_ON_DEMAND(Uint8, SDL_GameControllerGetButton, (SDL_GameController *gamecontroller, SDL_GameControllerButton button), (gamecontroller, button))
SDL_ON_DEMAND(SDL_Joystick *, SDL_GameControllerGetJoystick, (SDL_GameController *gamecontroller), (gamecontroller))
SDL_ON_DEMAND(const char *, SDL_GameControllerName, (SDL_GameController *gamecontroller), (gamecontroller))
SDL_ON_DEMAND(SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
SDL_ON_DEMAND(char *, SDL_GetClipboardText, (void), ())
SDL_ON_DEMAND(const char *, SDL_GetCurrentVideoDriver, (void), ())
SDL_ON_DEMAND(const char *, SDL_GetError, (void), ())
SDL_ON_DEMAND(Uint32, SDL_GetGlobalMouseState, (int *x, int *y), (x, y))
SDL_ON_DEMAND(SDL_Window *, SDL_GetKeyboardFocus, (void), ())
SDL_ON_DEMAND(SDL_Keymod, SDL_GetModState, (void), ())
SDL_ON_DEMAND(SDL_Window *, SDL_GetMouseFocus, (void), ())
SDL_ON_DEMAND(Uint32, SDL_GetMouseState, (int *x, int *y), (x, y))
SDL_ON_DEMAND(Uint64, SDL_GetPerformanceCounter, (void), ())
SDL_ON_DEMAND(Uint64, SDL_GetPerformanceFrequency, (void), ())
SDL_ON_DEMAND(Uint32, SDL_GetWindowFlags, (SDL_Window *window), (window))
SDL_ON_DEMAND(void, SDL_GetWindowPosition, (SDL_Window *window, int *x, int *y), (window, x, y))
SDL_ON_DEMAND(void, SDL_GetWindowSize, (SDL_Window *window, int *w, int *h), (window, w, h))
SDL_ON_DEMAND(int, SDL_Init, (Uint32 flags), (flags))
SDL_ON_DEMAND(int, SDL_InitSubSystem, (Uint32 flags), (flags))
SDL_ON_DEMAND(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
SDL_ON_DEMAND(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick *joystick), (joystick))
SDL_ON_DEMAND(int, SDL_PollEvent, (SDL_Event *event), (event))
SDL_ON_DEMAND(void, SDL_PumpEvents, (void), ())
SDL_ON_DEMAND(void, SDL_Quit, (void), ())
SDL_ON_DEMAND(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_ON_DEMAND(int, SDL_SetClipboardText, (const char *text), (text))
SDL_ON_DEMAND(void, SDL_SetCursor, (SDL_Cursor *cursor), (cursor))
SDL_ON_DEMAND(SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
SDL_ON_DEMAND(int, SDL_SetWindowFullscreen, (SDL_Window *window, Uint32 flags), (window, flags))
SDL_ON_DEMAND(void, SDL_SetWindowSize, (SDL_Window *window, int w, int h), (window, w, h))
SDL_ON_DEMAND(int, SDL_ShowCursor, (int toggle), (toggle))
SDL_ON_DEMAND(int, SDL_WaitEventTimeout, (SDL_Event *event, int timeout), (event, timeout))
SDL_ON_DEMAND(void, SDL_WarpMouseInWindow, (SDL_Window *window, int x, int y), (window, x, y))
SDL_ON_DEMAND(void, SDL_free, (void *mem), (mem))
