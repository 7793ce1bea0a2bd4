// Recordings of scripted input, for replays.
//
// An InputEvent is one call of the input module's Script* operations, with the frame in
// which it was made; an InputRecording is the seed and frame time of a run with all of its
// events. Played back at the same frames over the same build, the run plays the same.
// Input::SetScriptObserver hands every scripted event to a recorder; Input::Apply makes
// the same call again.
//
// File format (text; one line each; floats in C's hexadecimal form, so they read back exactly):
//   tankbattle-replay 1
//   seed 12345
//   dt 0x1.111112p-6
//   mission 1                      (0: none)
//   scene Splash                   (- : the build's first scene)
//   frames 4200                    (frames the run lasted)
//   prefs 74616e6b...              (the saved progress the run started from, as hex bytes)
//   <frame> touch-down <id> <x> <y> | touch-move <id> <x> <y> | touch-up <id>
//   <frame> key-down <key> | key-up <key> | key-press <key>      (eng::Key as a number)
//   <frame> mouse-move <x> <y> | mouse-button <button> <0|1> | scroll <notches>
//   <frame> axis <name> <value> | text <utf-8 bytes in hex> | pad-button <button> <0|1> | pad-axis <axis> <value>
//   <frame> camera <x> <y>         (a script turned the orbit camera; the program applies it)
// Frames never go down from one line to the next.
//
// Dependencies: none beyond the standard library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct InputEvent {
    enum class Kind : uint8_t {
        TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, KeyPress, MouseMove, MouseButton, Scroll, Axis, Text,
        PadButton, PadAxis, Camera
    };
    int64_t frame = 0;   ///< engine frame in which the script made the call
    Kind kind = Kind::KeyPress;
    int32_t code = 0;    ///< finger id, key, mouse or pad button, pad axis; 1/0 for down/up
    float x = 0, y = 0;  ///< position, axis value or scroll notches in x
    std::string text;    ///< axis name or typed text
    bool down = false;   ///< mouse and pad buttons
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct InputRecording {
    uint32_t seed = 0;
    float dt = 0;          ///< game seconds per frame
    int32_t mission = 0;   ///< 1..10, 0 when the run did not start a mission
    std::string scene;     ///< the start scene, empty for the build's first
    int64_t frames = 0;    ///< how many frames the run lasted
    std::string preferences;  ///< the preferences file's bytes at the start ("" for none)
    std::vector<InputEvent> events;

    std::string Format() const;
    /// Reads the text of a recording; false with `error` ("line N: what") when it is not one.
    static bool Parse(std::string_view text, InputRecording& out, std::string& error);
};

/// Writes atomically-enough for a replay file (the whole text at once); "" or what failed.
std::string SaveRecording(const InputRecording& recording, const std::string& path);
/// Reads a file; "" or what failed (with the line).
std::string LoadRecording(const std::string& path, InputRecording& out);

}  // namespace eng
