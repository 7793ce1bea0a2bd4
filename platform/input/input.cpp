/*
 * Gathers pointer, key, mouse, text and gamepad events between frames and turns them once per
 * frame into the fixed state that the getters read. Script calls report to the observer through
 * Note, then write the same live state as the devices. Counts of presses and releases, rather than
 * a plain up or down flag, carry a quick tap over to the next frame. BeginFrame snapshots buttons,
 * computes axes, takes over the typed text and ends in FoldTouches; it must run once per frame,
 * because it consumes what has gathered since the last run.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

namespace {

// The order must match AxisId, because AxisIndex returns a position here that indexes axes_ and
// scriptedAxes_ directly: "Horizontal" is 3, the value of kHorizontal.
constexpr std::array<std::string_view, 5> kAxisNames = {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal",
                                                        "Vertical"};

int Idx(Key k) { return static_cast<int>(k); }

// Stops at 255, since a wrap to 0 would look like no press at all to Snapshot and FoldTouches.
uint8_t Bump(uint8_t count) { return count < 255 ? static_cast<uint8_t>(count + 1) : count; }

}  // namespace

Input::Input(Logger& log, InputOptions options) : log_(log), options_(options) {
    scriptedReleases_.reserve(8);
    liveText_.reserve(64);
    frameText_.reserve(64);
}

// [SECTION] This frame's input

const Touch& Input::GetTouch(int index) const {
    static const Touch kNoTouch{-1, Vec2(0), Vec2(0), TouchPhase::Canceled};
    if (index < 0 || index >= touchCount_) return kNoTouch;
    // The reference points into an array that the next FoldTouches overwrites; copy the Touch to
    // keep it across frames.
    return touches_[index];
}

int Input::AxisIndex(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<int>(i);
    return -1;
}

float Input::GetAxis(std::string_view name) const {
    int i = AxisIndex(name);
    if (i >= 0) return axes_[i];
    if (warnedAxes_.find(name) == warnedAxes_.end()) {
        warnedAxes_.emplace(name);
        log_.Warn("input: there is no axis named \"{}\"; it reads 0", name);
    }
    return 0;
}

bool Input::GetKey(Key key) const { return keys_[Idx(key)].frame; }
bool Input::GetKeyDown(Key key) const { return keys_[Idx(key)].downFrame; }
bool Input::GetKeyUp(Key key) const { return keys_[Idx(key)].upFrame; }
// Scans keys_ only, so mouse buttons do not count, while the gamepad's Start and Back do, through
// Key::Escape.
bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& b) { return b.downFrame; });
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < kMouseButtonCount && mouseButtons_[b].frame; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtonCount && mouseButtons_[b].downFrame; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtonCount && mouseButtons_[b].upFrame; }

// [SECTION] Scripted input

void Input::ScriptTouchDown(int id, Vec2 position) {
    Note(InputEvent::Kind::TouchDown, id, position.x, position.y);
    PointerDown(Source::Script, id, position);
}
void Input::ScriptTouchMove(int id, Vec2 position) {
    Note(InputEvent::Kind::TouchMove, id, position.x, position.y);
    PointerMove(Source::Script, id, position);
}
void Input::ScriptTouchUp(int id) {
    Note(InputEvent::Kind::TouchUp, id);
    PointerUp(Source::Script, id);
}
void Input::ScriptKeyDown(Key key) {
    Note(InputEvent::Kind::KeyDown, static_cast<int32_t>(key));
    KeyEvent(key, true);
}
void Input::ScriptKeyUp(Key key) {
    Note(InputEvent::Kind::KeyUp, static_cast<int32_t>(key));
    KeyEvent(key, false);
}
void Input::ScriptKeyPress(Key key) {
    Note(InputEvent::Kind::KeyPress, static_cast<int32_t>(key));
    KeyEvent(key, true);
    // BeginFrame releases the key after its snapshot; releasing it here would put the down and up
    // edges in the same frame.
    scriptedReleases_.push_back(key);
}
void Input::ScriptMouseMove(Vec2 position) {
    Note(InputEvent::Kind::MouseMove, 0, position.x, position.y);
    MouseMoveTo(position);
}
void Input::ScriptMouseButton(int button, bool down) {
    Note(InputEvent::Kind::MouseButton, button, 0, 0, {}, down);
    MouseButtonEvent(button, down);
}
void Input::ScriptScroll(float notches) {
    Note(InputEvent::Kind::Scroll, 0, notches);
    scrolled_ += notches;
}
void Input::ScriptAxis(std::string_view name, float value) {
    int i = AxisIndex(name);
    // Checked before Note, so an unknown name is not handed to the observer.
    if (i < 0) {
        log_.Warn("input: a script moved \"{}\", which is not an axis", name);
        return;
    }
    Note(InputEvent::Kind::Axis, 0, value, 0, name);
    // Calls before one frame add up: 0.3 and then 0.4 contribute 0.7.
    scriptedAxes_[i] += value;
}
void Input::ScriptText(std::string_view utf8) {
    Note(InputEvent::Kind::Text, 0, 0, 0, utf8);
    liveText_.append(utf8);
}
void Input::ScriptGamepadButton(GamepadButton button, bool down) {
    Note(InputEvent::Kind::PadButton, static_cast<int32_t>(button), 0, 0, {}, down);
    gamepadConnected_ = true;
    GamepadButtonEvent(button, down);
}
void Input::ScriptGamepadAxis(GamepadAxis axis, float value) {
    Note(InputEvent::Kind::PadAxis, static_cast<int32_t>(axis), value);
    gamepadConnected_ = true;
    // Holds until the next write, unlike scriptedAxes_, which BeginFrame zeroes.
    padAxes_[static_cast<int>(axis)] = value;
}

// [SECTION] Live state, written by devices and scripts

int Input::FindPointer(Source s, int64_t id) const {
    for (size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].inUse && pointers_[i].source == s && pointers_[i].id == id) return static_cast<int>(i);
    return -1;
}

void Input::PointerDown(Source s, int64_t id, Vec2 position) {
    if (s == Source::Finger) fingerSeen_ = true;
    int i = FindPointer(s, id);
    if (i < 0) {
        for (size_t k = 0; k < pointers_.size() && i < 0; ++k)
            if (!pointers_[k].inUse) i = static_cast<int>(k);
        if (i < 0) return;  // more fingers than we track: ignored
        pointers_[i] = Pointer{s, id, false, position, 0, 0, true};
    }
    Pointer& p = pointers_[i];
    // A repeated down on a held pointer only moves it; counting it would leave a spare press that
    // begins another touch after the real one ended.
    if (!p.down) p.presses = Bump(p.presses);
    p.down = true;
    p.position = position;
}

void Input::PointerMove(Source s, int64_t id, Vec2 position) {
    int i = FindPointer(s, id);
    // MouseMoveTo forwards hovering too; the down check keeps it from moving a lifted pointer.
    if (i >= 0 && pointers_[i].down) pointers_[i].position = position;
}

void Input::PointerUp(Source s, int64_t id) {
    int i = FindPointer(s, id);
    if (i < 0 || !pointers_[i].down) return;
    // The slot stays in use so that FoldTouches can still report the end; it frees the slot
    // afterwards.
    pointers_[i].down = false;
    pointers_[i].releases = Bump(pointers_[i].releases);
}

void Input::ButtonState::Event(bool down) {
    // Only changes count, so repeated downs of a held button make one press.
    if (down && !held) presses = Bump(presses);
    if (!down && held) releases = Bump(releases);
    held = down;
}

// A button pressed and released between two frames has held false and both counts at 1, so frame,
// downFrame and upFrame are all true for that one frame. Zeroing the counts lets the next snapshot
// clear the edges.
void Input::ButtonState::Snapshot() {
    downFrame = presses > 0;
    upFrame = releases > 0;
    frame = held || downFrame;
    presses = releases = 0;
}

void Input::KeyEvent(Key key, bool down) {
    if (key == Key::None || key == Key::Count) return;
    keys_[Idx(key)].Event(down);
    keysStirred_ = true;
}

void Input::MouseMoveTo(Vec2 position) {
    mouseSeen_ = true;
    mouseMoved_ += position - liveMousePosition_;
    liveMousePosition_ = position;
    if (options_.mouseAsTouch) PointerMove(Source::Mouse, 0, position);
}

void Input::MouseButtonEvent(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount) return;
    mouseButtons_[button].Event(down);
    if (button == 0 && options_.mouseAsTouch) {
        if (down) PointerDown(Source::Mouse, 0, liveMousePosition_);
        else PointerUp(Source::Mouse, 0);
    }
}

void Input::GamepadButtonEvent(GamepadButton button, bool down) {
    padButtons_[static_cast<size_t>(button)].Event(down);
    if (button == GamepadButton::Start || button == GamepadButton::Back) KeyEvent(Key::Escape, down);
}

// [SECTION] Frame

void Input::BeginFrame(Engine& engine) {
    // Comes before the snapshots, so that events read here show in this frame.
    if (window_) PollSdlEvents(engine);

    // Most frames no key changes: the snapshot of a key with no events and no edges is the key itself.
    if (keysStirred_) {
        // Edges need one more pass to clear. A key going down in frame 5 keeps keysStirred_ true;
        // frame 6 clears downFrame and, without new events, frame 7 skips the loop.
        bool edges = false;
        for (ButtonState& k : keys_) {
            k.Snapshot();
            edges = edges || k.downFrame || k.upFrame;
        }
        keysStirred_ = edges;
    }
    // Must follow the snapshot and the assignment to keysStirred_: KeyEvent sets the flag again,
    // so the up edge shows next frame.
    for (Key k : scriptedReleases_) KeyEvent(k, false);
    scriptedReleases_.clear();

    for (ButtonState& b : mouseButtons_) b.Snapshot();
    for (ButtonState& b : padButtons_) b.Snapshot();
    mousePosition_ = liveMousePosition_;

    // Testing held alone would miss a scripted key press, which the loop above has already
    // released.
    auto held = [&](Key a, Key b) {
        const ButtonState &x = keys_[Idx(a)], &y = keys_[Idx(b)];
        return x.held || x.downFrame || y.held || y.downFrame;
    };
    float keysX = (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    float keysY = (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    auto stick = [&](GamepadAxis a) {
        float v = padAxes_[static_cast<int>(a)];
        // Values outside the dead zone are not rescaled: with a zone of 0.2, 0.1 reads 0 and 0.25
        // stays 0.25.
        return std::fabs(v) < options_.stickDeadZone ? 0.0f : v;
    };
    axes_[kMouseX] = mouseMoved_.x * options_.mouseAxisScale + scriptedAxes_[kMouseX];
    axes_[kMouseY] = mouseMoved_.y * options_.mouseAxisScale + scriptedAxes_[kMouseY];
    axes_[kScroll] = scrolled_ * options_.scrollAxisScale + scriptedAxes_[kScroll];
    // Sources add up before the clamp: D held with the stick at 0.5 gives 1.5, read as 1. Opposite
    // keys cancel out.
    axes_[kHorizontal] = Clamp(keysX + stick(GamepadAxis::LeftX) + scriptedAxes_[kHorizontal], -1, 1);
    axes_[kVertical] = Clamp(keysY + stick(GamepadAxis::LeftY) + scriptedAxes_[kVertical], -1, 1);
    mouseMoved_ = Vec2(0);
    scrolled_ = 0;
    scriptedAxes_.fill(0);

    frameText_.assign(liveText_);
    liveText_.clear();

    FoldTouches();
}

// Ends at trackedCount_ at the latest, since that many touches cannot take more ids. A touch
// reported as Ended this frame still holds its id.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool taken = false;
        for (int i = 0; i < trackedCount_ && !taken; ++i) taken = tracked_[i].touch.fingerId == id;
        if (!taken) return id;
    }
}

// Handles at most one press or release per pointer and frame, leaving the rest counted. For down,
// up, down between two frames (2 presses, 1 release), the touch is Began in the first frame, Ended
// in the second, and a new one is Began in the third. Ended touches must be dropped first, because
// their pointer slots may already serve another finger.
void Input::FoldTouches() {
    // Touches reported as ended last frame are gone now.
    int kept = 0;
    for (int i = 0; i < trackedCount_; ++i) {
        TouchPhase ph = tracked_[i].touch.phase;
        // Compacts in place, keeping the order in which touches began; kept never passes i, so no
        // unread entry is overwritten.
        if (ph != TouchPhase::Ended && ph != TouchPhase::Canceled) tracked_[kept++] = tracked_[i];
    }
    trackedCount_ = kept;

    // Touches that go on: ended, moved or stationary.
    for (int i = 0; i < trackedCount_; ++i) {
        TrackedTouch& t = tracked_[i];
        Pointer& p = pointers_[t.pointer];
        t.touch.deltaPosition = p.position - t.touch.position;
        t.touch.position = p.position;
        t.touch.travel += glm::length(t.touch.deltaPosition);
        if (p.releases > 0) {
            t.touch.phase = TouchPhase::Ended;
            --p.releases;  // a press counted now came after the release: it begins a new touch next frame
        } else {
            t.touch.phase = t.touch.deltaPosition == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }

    // New touches. A pointer whose touch just ended begins again next frame if it went down again.
    for (size_t pi = 0; pi < pointers_.size(); ++pi) {
        Pointer& p = pointers_[pi];
        if (!p.inUse || p.presses == 0) continue;
        bool alreadyTracked = false;
        for (int i = 0; i < trackedCount_ && !alreadyTracked; ++i) alreadyTracked = tracked_[i].pointer == static_cast<int>(pi);
        // The press stays counted when skipped, so the touch can still begin in a later frame.
        if (alreadyTracked || trackedCount_ == kMaxTouches) continue;
        TrackedTouch& t = tracked_[trackedCount_];
        t.touch = Touch{FreeFingerId(), p.position, Vec2(0), TouchPhase::Began, p.position, 0, p.source == Source::Mouse};
        t.pointer = static_cast<int>(pi);
        ++trackedCount_;
        --p.presses;
    }

    // Pointers that are up with nothing left to report are free again.
    for (size_t pi = 0; pi < pointers_.size(); ++pi) {
        Pointer& p = pointers_[pi];
        // A pending count keeps the slot: a tap that is already up at its Began frame still needs
        // its release reported.
        if (!p.inUse || p.down || p.presses > 0 || p.releases > 0) continue;
        bool stillTracked = false;
        for (int i = 0; i < trackedCount_ && !stillTracked; ++i)
            stillTracked = tracked_[i].pointer == static_cast<int>(pi) && tracked_[i].touch.phase != TouchPhase::Ended;
        if (!stillTracked) p.inUse = false;
    }

    touchCount_ = trackedCount_;
    for (int i = 0; i < trackedCount_; ++i) touches_[i] = tracked_[i].touch;
}

// Holds no ownership, so the caller must keep the listener alive. Duplicates are not filtered:
// adding one twice makes two entries.
void Input::AddEventListener(std::weak_ptr<NativeEventListener> listener) { listeners_.push_back(std::move(listener)); }

}  // namespace eng
