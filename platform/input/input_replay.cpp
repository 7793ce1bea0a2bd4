// Input::Apply: a recorded scripted call, made again.
#include "platform/input/input.h"

namespace eng {

// Maps each event kind to one Script* call and ignores e.frame, so the caller must choose the
// frame in which to apply it. Codes are checked before they become enum values or button numbers,
// because an InputEvent need not have come through Parse with its limits; one out of range makes
// no call.
void Input::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: ScriptTouchDown(e.code, {e.x, e.y}); break;
        case K::TouchMove: ScriptTouchMove(e.code, {e.x, e.y}); break;
        case K::TouchUp: ScriptTouchUp(e.code); break;
        case K::KeyDown:
        case K::KeyUp:
        case K::KeyPress: {
            if (e.code < 0 || e.code >= kKeyCount) return;
            Key key = static_cast<Key>(e.code);
            // The three key kinds share the range check above and part only here; a press is its
            // own call, not a down followed by an up.
            if (e.kind == K::KeyDown) ScriptKeyDown(key);
            else if (e.kind == K::KeyUp) ScriptKeyUp(key);
            else ScriptKeyPress(key);
            break;
        }
        case K::MouseMove: ScriptMouseMove({e.x, e.y}); break;
        case K::MouseButton:
            if (e.code >= 0 && e.code < kMouseButtonCount) ScriptMouseButton(e.code, e.down);
            break;
        case K::Scroll: ScriptScroll(e.x); break;
        case K::Axis: ScriptAxis(e.text, e.x); break;
        case K::Text: ScriptText(e.text); break;
        case K::PadButton:
            if (e.code >= 0 && e.code < kGamepadButtonCount) ScriptGamepadButton(static_cast<GamepadButton>(e.code), e.down);
            break;
        case K::PadAxis:
            if (e.code >= 0 && e.code < kGamepadAxisCount) ScriptGamepadAxis(static_cast<GamepadAxis>(e.code), e.x);
            break;
        case K::Camera: break;  // not input: the program turns its camera
    }
}

}  // namespace eng
