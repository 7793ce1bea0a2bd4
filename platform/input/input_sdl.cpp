// Reading SDL's events into the input module's live state.
#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/native_event.h"
#include "platform/render/native_window.h"
#include "platform/render/window.h"

namespace eng {

namespace {

// Drains SDL's event queue and turns what it finds into the input module's keys, text, pointer
// positions and gamepad state. PollSdlEvents first refreshes screenSize_ and pointsToPixels_, then
// hands each event to the registered listeners and after them to TranslateSdlEvent, which relies
// on those two values to convert positions. The free functions map SDL codes to the module's own
// enums. One controller is open at a time, and controllerId_ decides whose events count.
// AttachWindow has to come before the first poll, which reads the window without checking the
// pointer.
Key KeyFromSdl(SDL_Keycode k) {
    // Relies on the letters running without a gap in both SDL's codes and Key: SDLK_c is 2 past
    // SDLK_a, so it gives Key::A + 2, Key::C. The digits and F1 to F12 work the same way, so these
    // runs in Key must stay in order.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// Swaps SDL's order, where middle comes before right. Other buttons give -1, which
// TranslateSdlEvent passes on to MouseButtonEvent unfiltered.
int MouseButtonFromSdl(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

bool GamepadButtonFromSdl(uint8_t b, GamepadButton& out) {
    // Buttons SDL numbers after the d-pad have no GamepadButton, so they are refused and `out`
    // stays unset.
    if (b >= SDL_CONTROLLER_BUTTON_A && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        out = static_cast<GamepadButton>(b);  // our order is SDL's
        return true;
    }
    return false;
}

}  // namespace

Input::~Input() {
    // The controller is closed while its subsystem is still running; the subsystem is given back
    // only if StartControllers managed to start it.
    CloseController();
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::AttachWindow(const Window* window) { window_ = window; }

void Input::StartControllers() {
    // Set before the attempt, so a failure is logged once and not retried on later polls.
    controllerStartTried_ = true;
    // Controllers that are already plugged in arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllerSubsystem_ = true;
    else log_.Warn("input: no game controller support: {}", SDL_GetError());
}

void Input::OpenController(int deviceIndex) {
    // A further controller plugged in while one is open is ignored, as are joysticks without a
    // game controller mapping.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log_.Warn("input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    controller_ = c;
    // Later events name the controller by instance id, not by the device index used to open it.
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    gamepadConnected_ = true;
    log_.Info("input: game controller \"{}\"", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
}

void Input::CloseController() {
    if (!controller_) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    controller_ = nullptr;
    // No controller has instance id -1, so events still queued for the closed one fail the id
    // checks.
    controllerId_ = -1;
    gamepadConnected_ = false;
    padAxes_.fill(0);
    // Buttons still held get a release, since SDL's own can no longer get through and they would
    // stay down.
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (padButtons_[size_t(b)].held) GamepadButtonEvent(static_cast<GamepadButton>(b), false);
}

void Input::PollSdlEvents(Engine& engine) {
    // Game controller support starts once the first frame is on screen (it takes a few ms).
    if (!controllerStartTried_ && engine.time().frameCount >= 1) StartControllers();
    // Positions are drawable pixels (what the renderer and the GUI use); SDL reports mouse
    // positions in window points, which differ on high-density screens.
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_Window* window = window_->native().window;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Without a drawable size the window size stands in, which makes the scale below 1.
    if (dw <= 0 || dh <= 0) dw = w, dh = h;
    if (dw > 0 && dh > 0) screenSize_ = Vec2(static_cast<float>(dw), static_cast<float>(dh));
    // A 1280x720 window with a 2560x1440 drawable gives (2, 2). A zero size keeps the previous
    // scale.
    if (w > 0 && h > 0) pointsToPixels_ = Vec2(static_cast<float>(dw) / static_cast<float>(w), static_cast<float>(dh) / static_cast<float>(h));
    std::erase_if(listeners_, [](const std::weak_ptr<NativeEventListener>& l) { return l.expired(); });
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Only refers to `e`, which the next SDL_PollEvent overwrites, so a listener must not keep
        // it past the call.
        const NativeEvent event{e};
        for (auto& weak : listeners_)
            if (auto l = weak.lock()) l->OnNativeEvent(event);
        TranslateSdlEvent(event, engine);
    }
}

void Input::TranslateSdlEvent(const NativeEvent& event, Engine& engine) {
    const SDL_Event& e = event.sdl;
    const float h = screenSize_.y;
    const Vec2 k = pointsToPixels_;
    // Scales points to pixels and flips y, as SDL counts down from the top: with h = 1440 and k =
    // (2, 2), point (100, 20) becomes (200, 1400).
    auto fromWindow = [h, k](int x, int y) { return Vec2(static_cast<float>(x) * k.x, h - static_cast<float>(y) * k.y); };
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives one press.
            if (!e.key.repeat) KeyEvent(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            liveText_.append(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) MouseMoveTo(fromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {  // fingers come as finger events of their own
                // Moves first, so the press or release happens where the click was.
                MouseMoveTo(fromWindow(e.button.x, e.button.y));
                MouseButtonEvent(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel direction is negated, so scrolled_ keeps one sign convention
            // whatever the system's scroll setting.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                scrolled_ += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window, so they need no point scale:
            // (0.25, 0.25) on 2560x1440 becomes (640, 1080).
            Vec2 p(e.tfinger.x * screenSize_.x, (1.0f - e.tfinger.y) * screenSize_.y);
            int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) PointerDown(Source::Finger, id, p);
            else if (e.type == SDL_FINGERMOTION) PointerMove(Source::Finger, id, p);
            else {
                // PointerUp takes no position, so the last one is delivered as a move beforehand.
                PointerMove(Source::Finger, id, p);
                PointerUp(Source::Finger, id);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the removal event below it is an instance id.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == controllerId_) CloseController();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (e.cbutton.which == controllerId_ && GamepadButtonFromSdl(e.cbutton.button, b))
                GamepadButtonEvent(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The bound also protects the padAxes_ index, which uses SDL's axis number directly.
            if (e.caxis.which != controllerId_ || e.caxis.axis >= kGamepadAxisCount) break;
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // SDL's stick y grows downwards; ours grows upwards like the screen's.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
            // The lowest raw value, -32768, divides to slightly below -1, hence the clamp.
            padAxes_[e.caxis.axis] = Clamp(v, -1, 1);
            break;
        }
        default:
            break;
    }
}

}  // namespace eng
