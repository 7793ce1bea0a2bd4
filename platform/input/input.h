// Input: touches, named axes, keys, mouse and a gamepad, as one frame's snapshot.
//
// Components read the snapshot taken at the start of the frame:
//   auto* in = engine().Get<eng::Input>();
//   if (in->GetKeyDown(eng::Key::Escape)) ...;
//   for (int i = 0; i < in->touchCount(); ++i) { const eng::Touch& t = in->GetTouch(i); ... }
//   float turn = in->GetAxis("Horizontal");
//
// Sources: with a window attached (AttachWindow) BeginFrame reads SDL's events: keyboard,
// mouse, touch fingers, text typing and game controllers. Tests and the pilot inject the same
// kinds of input through the Script* calls; both feed one path, so scripted input behaves
// exactly like the devices. What is injected between two frames shows in the next frame.
//
// Conventions:
// - Screen positions are pixels with the origin at the bottom-left corner (y up), the same as
//   projected world points. GUI rectangles count from the top-left; Ui converts.
// - The left mouse button acts as a touch (unless InputOptions::mouseAsTouch is off).
// - A touch is Began in the frame it goes down, Moved or Stationary while it stays down, and
//   Ended in the frame after it was lifted; a tap that goes down and up between two frames is
//   Began in one frame and Ended in the next. The Ended frame still reports the last movement
//   (deltaPosition), and `travel` sums a touch's path, so a tap and a drag can be told apart
//   however the movement was spread over frames. Finger ids are the smallest numbers free when a
//   touch begins.
// - Axes: "Mouse X", "Mouse Y" (pointer movement this frame × mouseAxisScale per pixel, y up),
//   "Mouse ScrollWheel" (scrollAxisScale per wheel notch, up positive), "Horizontal" (A/D, arrows,
//   left stick x) and "Vertical" (W/S, arrows, left stick y), both within -1..1 and not
//   smoothed. Unknown names read 0 and log one warning per name.
// - The phone's back key and the gamepad's start and back buttons press Key::Escape.
//
// Dependencies: SDL2 (events, game controllers) in input_sdl.cpp and the engine-internal
// native_event.h only; the attached window's SDL handles come from render's native_window.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/input/input_recording.h"
#include "platform/input/keys.h"
#include "platform/math/math.h"

namespace eng {

class Logger;
class Window;
/// One event as SDL delivered it; engine modules that pass it on to SDL code of their own read
/// it through platform/input/native_event.h.
struct NativeEvent;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vec2 position{0};       ///< pixels, origin bottom-left
    Vec2 deltaPosition{0};  ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    Vec2 startPosition{0};  ///< where it went down, pixels
    float travel = 0;       ///< pixels of path since it went down (this frame's move included)
    bool mouse = false;     ///< made by the left mouse button, not a finger
};

struct InputOptions {
    bool mouseAsTouch = true;      ///< the left mouse button makes a touch
    float mouseAxisScale = 0.1f;   ///< "Mouse X"/"Mouse Y" per pixel moved
    float scrollAxisScale = 0.1f;  ///< "Mouse ScrollWheel" per wheel notch
    float stickDeadZone = 0.2f;    ///< stick values closer to 0 read 0
};

/// Gets every SDL event the input module reads (Ui hands them to Dear ImGui).
class NativeEventListener {
public:
    virtual ~NativeEventListener() = default;
    virtual void OnNativeEvent(const NativeEvent& event) = 0;
};

class Input : public Subsystem {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtonCount = 3;  ///< 0 left, 1 right, 2 middle

    explicit Input(Logger& log, InputOptions options = {});
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // [SECTION] This frame's input
    int touchCount() const { return touchCount_; }
    /// Touch `index` (0..touchCount()-1) in the order the touches began.
    const Touch& GetTouch(int index) const;
    float GetAxis(std::string_view name) const;
    bool GetKey(Key key) const;      ///< held this frame
    bool GetKeyDown(Key key) const;  ///< went down since the last frame
    bool GetKeyUp(Key key) const;    ///< went up since the last frame
    bool anyKeyDown() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }  ///< pixels, origin bottom-left
    /// A mouse pointer has moved over the window (or a script moved it): hover makes sense.
    bool mousePresent() const { return mouseSeen_; }
    /// True once a real finger has touched the screen (not the mouse, not a script).
    bool fingerPresent() const { return fingerSeen_; }
    /// UTF-8 text typed since the last frame.
    const std::string& inputString() const { return frameText_; }
    bool gamepadConnected() const { return gamepadConnected_; }
    float GetGamepadAxis(GamepadAxis axis) const { return padAxes_[static_cast<int>(axis)]; }
    bool GetGamepadButton(GamepadButton b) const { return padButtons_[static_cast<size_t>(b)].held; }
    bool GetGamepadButtonDown(GamepadButton b) const { return padButtons_[static_cast<size_t>(b)].downFrame; }

    /// Size of the screen in pixels: the attached window's, or what SetScreenSize gave.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // [SECTION] Scripted input (tests, pilot): shows from the next frame on
    /// A finger (`id` chosen by the script) goes down at a position (pixels, origin bottom-left).
    void ScriptTouchDown(int id, Vec2 position);
    void ScriptTouchMove(int id, Vec2 position);
    void ScriptTouchUp(int id);
    void ScriptKeyDown(Key key);
    void ScriptKeyUp(Key key);
    /// Down in the next frame, up in the frame after.
    void ScriptKeyPress(Key key);
    /// Moves the mouse pointer (the mouse axes follow the movement).
    void ScriptMouseMove(Vec2 position);
    void ScriptMouseButton(int button, bool down);
    void ScriptScroll(float notches);
    /// Adds to a named axis for the next frame only (call it every frame to hold a value).
    void ScriptAxis(std::string_view name, float value);
    void ScriptText(std::string_view utf8);
    void ScriptGamepadButton(GamepadButton button, bool down);
    void ScriptGamepadAxis(GamepadAxis axis, float value);

    // [SECTION] Recording (replays, see input_recording.h)
    /// Hands every scripted call from now on to `observer` (empty stops it); the event's frame is
    /// left for the observer to fill in.
    void SetScriptObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    /// Makes a recorded scripted call again. Camera events are not input; they are ignored here.
    void Apply(const InputEvent& event);

    // [SECTION] Window
    /// From now on BeginFrame reads SDL's events and the window's size; opens game controllers.
    /// Null detaches.
    void AttachWindow(const Window* window);
    bool hasWindow() const { return window_ != nullptr; }
    /// Hands every SDL event read from now on to the listener, for as long as it lives.
    void AddEventListener(std::weak_ptr<NativeEventListener> listener);

    void BeginFrame(Engine& engine) override;

private:
    enum class Source : uint8_t { Mouse, Finger, Script };
    struct Pointer {  // a live finger, mouse button or scripted finger
        Source source = Source::Script;
        int64_t id = 0;
        bool down = false;
        Vec2 position{0};
        uint8_t presses = 0;   // since the last frame
        uint8_t releases = 0;
        bool inUse = false;
    };
    /// One button (a key, a mouse button or a gamepad button): its live state from device events
    /// and scripts, and the snapshot that the frame reads.
    struct ButtonState {
        bool held = false;             // live
        uint8_t presses = 0;           // since the last frame
        uint8_t releases = 0;
        bool frame = false;            // this frame: held or pressed
        bool downFrame = false;        // this frame: went down
        bool upFrame = false;          // this frame: went up
        void Event(bool down);
        void Snapshot();               // takes this frame's snapshot and starts counting again
    };
    struct TrackedTouch {
        Touch touch;
        int pointer = -1;  // index into pointers_
    };
    enum AxisId { kMouseX, kMouseY, kScroll, kHorizontal, kVertical, kAxisCount };

    // Everything below is written by device events and scripts alike.
    void PointerDown(Source s, int64_t id, Vec2 position);
    void PointerMove(Source s, int64_t id, Vec2 position);
    void PointerUp(Source s, int64_t id);
    int FindPointer(Source s, int64_t id) const;
    void KeyEvent(Key key, bool down);
    void MouseMoveTo(Vec2 position);
    void MouseButtonEvent(int button, bool down);
    void GamepadButtonEvent(GamepadButton button, bool down);

    void FoldTouches();
    void Note(InputEvent::Kind kind, int32_t code, float x = 0, float y = 0, std::string_view text = {},
              bool down = false) {
        if (observer_) observer_(InputEvent{0, kind, code, x, y, std::string(text), down});
    }
    int FreeFingerId() const;
    static int AxisIndex(std::string_view name);

    // SDL (input_sdl.cpp)
    void PollSdlEvents(Engine& engine);
    void TranslateSdlEvent(const NativeEvent& event, Engine& engine);
    void StartControllers();
    void OpenController(int deviceIndex);
    void CloseController();

    Logger& log_;
    InputOptions options_;
    Vec2 screenSize_{800, 480};

    // live state
    std::array<Pointer, kMaxTouches + 2> pointers_{};
    std::array<ButtonState, kKeyCount> keys_{};
    bool keysStirred_ = false;  // a key event since the last snapshot, or edges in it to clear
    std::vector<Key> scriptedReleases_;  // ScriptKeyPress: released after the next frame
    std::array<ButtonState, kMouseButtonCount> mouseButtons_{};
    Vec2 liveMousePosition_{0};
    bool mouseSeen_ = false;
    bool fingerSeen_ = false;
    Vec2 mouseMoved_{0};
    float scrolled_ = 0;
    std::array<float, kAxisCount> scriptedAxes_{};
    std::string liveText_;
    std::array<float, kGamepadAxisCount> padAxes_{};
    std::array<ButtonState, kGamepadButtonCount> padButtons_{};
    bool gamepadConnected_ = false;

    // this frame's snapshot
    std::array<TrackedTouch, kMaxTouches> tracked_{};
    int trackedCount_ = 0;
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    std::array<float, kAxisCount> axes_{};
    Vec2 mousePosition_{0};
    std::string frameText_;
    mutable std::set<std::string, std::less<>> warnedAxes_;

    // SDL
    const Window* window_ = nullptr;
    Vec2 pointsToPixels_{1, 1};
    void* controller_ = nullptr;  // SDL_GameController*
    int32_t controllerId_ = -1;
    bool controllerSubsystem_ = false;
    bool controllerStartTried_ = false;
    std::vector<std::weak_ptr<NativeEventListener>> listeners_;
    std::function<void(const InputEvent&)> observer_;
};

}  // namespace eng
