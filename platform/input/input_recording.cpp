/*
 * Turns a recorded run into text and back, and saves or loads that text as a file. Writing goes
 * from SaveRecording through InputRecording::Format; reading goes from LoadRecording through
 * InputRecording::Parse, which takes seven header lines first and then one event per line. Both
 * directions share the names in kKinds, but each has its own switch over the kinds, so the fields
 * Format writes must match in number and order those ReadEventFields expects. Saving, loading and
 * field reading report success as an empty string.
 */
#include "platform/input/input_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/input/keys.h"

namespace eng {
namespace {

constexpr std::string_view kHeader = "tankbattle-replay 1";
// The cast comes before the shift because 1 << 40 does not fit a 32-bit int.
constexpr int64_t kMostFrames = int64_t(1) << 40;
// Counted in decoded bytes: the hex form in the file may be twice as long, 8192 digits.
constexpr size_t kMostTextBytes = 4096;

struct KindName {
    InputEvent::Kind kind;
    std::string_view name;
};
// Serves writing (NameOf) and reading (Parse) alike, so names must be unique and free of spaces. A
// new kind needs an entry here and a case in both Format and ReadEventFields.
constexpr KindName kKinds[] = {
    {InputEvent::Kind::TouchDown, "touch-down"},   {InputEvent::Kind::TouchMove, "touch-move"},
    {InputEvent::Kind::TouchUp, "touch-up"},       {InputEvent::Kind::KeyDown, "key-down"},
    {InputEvent::Kind::KeyUp, "key-up"},           {InputEvent::Kind::KeyPress, "key-press"},
    {InputEvent::Kind::MouseMove, "mouse-move"},   {InputEvent::Kind::MouseButton, "mouse-button"},
    {InputEvent::Kind::Scroll, "scroll"},          {InputEvent::Kind::Axis, "axis"},
    {InputEvent::Kind::Text, "text"},              {InputEvent::Kind::PadButton, "pad-button"},
    {InputEvent::Kind::PadAxis, "pad-axis"},       {InputEvent::Kind::Camera, "camera"},
};

std::string_view NameOf(InputEvent::Kind k) {
    for (const auto& entry : kKinds)
        if (entry.kind == k) return entry.name;
    // Parse refuses this name as an unknown event, so a kind left out of the table does not read
    // back.
    return "?";
}

// Hexadecimal notation spells out the binary value, so ReadFloat gets the same number back without
// rounding. Widening to double for the variadic call loses nothing.
std::string Hex(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
    return buffer;
}

/// Splits a line into words at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // The <= lets an empty last word through: "12 text " gives "12", "text" and "". Format writes
    // a text event with no text just so, and it must still count as having its one field. Two
    // spaces in a row likewise give an empty word between them.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The whole word must be a decimal number within lo..hi, both ends included; "12x" fails because
// the parse stops before the x. A number outside the range has already been stored in out when
// this returns false, so look at the result first.
bool ReadInt(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

bool ReadFloat(std::string_view s, float& out) {
    if (s.empty() || s.size() > 40) return false;
    // strtof needs a terminated string, which a view into the middle of a line is not; the length
    // cap above keeps the copy small.
    std::string copy(s);
    char* end = nullptr;
    float v = std::strtof(copy.c_str(), &end);
    // Left-over characters fail the first test; "inf", "nan" and numbers too large for a float
    // fail the second.
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Upper-case digits give -1, so only the lower-case form that ToHex writes is accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two digits make a byte: "74" gives 7 * 16 + 4 = 116. An empty word is valid and gives no bytes.
// After a bad digit, out keeps the bytes decoded so far.
bool HexBytes(std::string_view hex, std::string& out) {
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taking the bytes as unsigned keeps those from 0x80 up positive, so the shift gives an index
    // of 0..15.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

/// Reads the fields after the kind; "" or what is wrong.
std::string ReadEventFields(const std::vector<std::string_view>& w, InputEvent& e) {
    using K = InputEvent::Kind;
    // w[0] is the frame and w[1] the kind, so n fields mean n + 2 words. The cases below call this
    // first, and && then keeps their lookups in w within bounds.
    auto count = [&](size_t n) { return w.size() == n + 2; };
    // The limits passed in are at most 1 << 20, so the cast to int32_t loses nothing.
    auto code = [&](std::string_view s, int64_t hi) {
        int64_t v = 0;
        if (!ReadInt(s, 0, hi, v)) return false;
        e.code = static_cast<int32_t>(v);
        return true;
    };
    auto flag = [&](std::string_view s) {
        if (s != "0" && s != "1") return false;
        e.down = s == "1";
        return true;
    };
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
            if (count(3) && code(w[2], 1 << 20) && ReadFloat(w[3], e.x) && ReadFloat(w[4], e.y)) return "";
            return "expected <finger> <x> <y>";
        case K::TouchUp:
            if (count(1) && code(w[2], 1 << 20)) return "";
            return "expected <finger>";
        case K::KeyDown:
        case K::KeyUp:
        case K::KeyPress:
            if (count(1) && code(w[2], kKeyCount - 1)) return "";
            return "expected a key number 0.." + std::to_string(kKeyCount - 1);
        case K::MouseMove:
        case K::Camera:
            if (count(2) && ReadFloat(w[2], e.x) && ReadFloat(w[3], e.y)) return "";
            return "expected <x> <y>";
        case K::MouseButton:
            if (count(2) && code(w[2], 2) && flag(w[3])) return "";
            return "expected <button 0..2> <0|1>";
        case K::Scroll:
            if (count(1) && ReadFloat(w[2], e.x)) return "";
            return "expected <notches>";
        case K::Axis:
            // A name with a space cannot get here: Words would have split it and count(2) would
            // fail.
            if (count(2) && !w[2].empty() && w[2].size() <= 64 && ReadFloat(w[3], e.x)) {
                e.text = std::string(w[2]);
                return "";
            }
            return "expected <axis name> <value>";
        case K::Text:
            if (count(1) && w[2].size() <= 2 * kMostTextBytes && HexBytes(w[2], e.text)) return "";
            return "expected text as hex bytes";
        case K::PadButton:
            if (count(2) && code(w[2], kGamepadButtonCount - 1) && flag(w[3])) return "";
            return "expected <pad button> <0|1>";
        case K::PadAxis:
            if (count(2) && code(w[2], kGamepadAxisCount - 1) && ReadFloat(w[3], e.x)) return "";
            return "expected <pad axis> <value>";
    }
    return "unknown event";
}

}  // namespace

// Scene and axis names go out unescaped, so they must hold no space or line break for Parse to
// accept the result. Events are written in vector order and unchecked; their frames must not go
// down or exceed `frames`.
std::string InputRecording::Format() const {
    std::string out;
    out += std::string(kHeader) + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "dt " + Hex(dt) + "\n";
    out += "mission " + std::to_string(mission) + "\n";
    // The "-" keeps the line at two words, which Parse requires; it turns back into an empty scene
    // there.
    out += "scene " + (scene.empty() ? std::string("-") : scene) + "\n";
    out += "frames " + std::to_string(frames) + "\n";
    out += "prefs " + (preferences.empty() ? std::string("-") : ToHex(preferences)) + "\n";
    using K = InputEvent::Kind;
    for (const InputEvent& e : events) {
        out += std::to_string(e.frame) + " " + std::string(NameOf(e.kind));
        switch (e.kind) {
            case K::TouchDown:
            case K::TouchMove: out += " " + std::to_string(e.code) + " " + Hex(e.x) + " " + Hex(e.y); break;
            case K::TouchUp:
            case K::KeyDown:
            case K::KeyUp:
            case K::KeyPress: out += " " + std::to_string(e.code); break;
            case K::MouseMove:
            case K::Camera: out += " " + Hex(e.x) + " " + Hex(e.y); break;
            case K::MouseButton:
            case K::PadButton: out += " " + std::to_string(e.code) + (e.down ? " 1" : " 0"); break;
            case K::Scroll: out += " " + Hex(e.x); break;
            case K::Axis: out += " " + e.text + " " + Hex(e.x); break;
            case K::PadAxis: out += " " + std::to_string(e.code) + " " + Hex(e.x); break;
            case K::Text: out += " " + ToHex(e.text); break;
        }
        out += "\n";
    }
    return out;
}

// Clears `out` first and fills it line by line, so after a failure it holds whatever was read
// before the bad line. `error` is written only on failure.
bool InputRecording::Parse(std::string_view text, InputRecording& out, std::string& error) {
    out = InputRecording{};
    size_t lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    const char* headerKeys[] = {"seed", "dt", "mission", "scene", "frames", "prefs"};
    size_t pos = 0;
    int64_t lastFrame = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // Every line must end in '\n', including the last, so a file cut off in the middle of a
        // line is refused rather than read with a shortened number.
        if (end == std::string_view::npos) return ++lineNo, fail("the last line has no line end (a cut-off file?)");
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            // A carriage return would stay part of the line, so a file with CRLF line ends already
            // fails here.
            if (line != kHeader) return fail("not a tankbattle replay (expected \"" + std::string(kHeader) + "\")");
            continue;
        }
        auto w = Words(line);
        if (lineNo <= 7) {
            const char* key = headerKeys[lineNo - 2];
            if (w.size() != 2 || w[0] != key) return fail(std::string("expected \"") + key + " <value>\"");
            int64_t v = 0;
            bool ok = true;
            // The member is assigned even when ReadInt fails, which does no harm as !ok returns
            // below.
            if (lineNo == 2) ok = ReadInt(w[1], 0, UINT32_MAX, v), out.seed = static_cast<uint32_t>(v);
            if (lineNo == 3) ok = ReadFloat(w[1], out.dt) && out.dt > 0 && out.dt <= 10;
            if (lineNo == 4) ok = ReadInt(w[1], 0, 10, v), out.mission = static_cast<int32_t>(v);
            if (lineNo == 5) {
                ok = !w[1].empty() && w[1].size() <= 128;
                if (ok && w[1] != "-") out.scene = std::string(w[1]);
            }
            if (lineNo == 6) ok = ReadInt(w[1], 0, kMostFrames, out.frames);
            if (lineNo == 7) ok = w[1] == "-" || HexBytes(w[1], out.preferences);
            if (!ok) return fail(std::string("bad value for ") + key);
            continue;
        }
        if (w.size() < 2) return fail("expected <frame> <event> ...");
        InputEvent e;
        // The previous event's frame is the lower limit: after frame 12 in a run of 4200 frames,
        // 12 to 4200 are accepted. Equal frames are fine, since several events may share one.
        if (!ReadInt(w[0], lastFrame, out.frames, e.frame)) return fail("the frame must be a number from the last line's up to the frame count");
        lastFrame = e.frame;
        // Needed because e.kind starts as KeyPress, so an unmatched name would otherwise pass for
        // a key press.
        bool known = false;
        for (const auto& entry : kKinds)
            if (entry.name == w[1]) e.kind = entry.kind, known = true;
        if (!known) return fail("unknown event \"" + std::string(w[1].substr(0, 32)) + "\"");
        std::string what = ReadEventFields(w, e);
        if (!what.empty()) return fail(std::string(w[1]) + ": " + what);
        out.events.push_back(std::move(e));
    }
    if (lineNo < 7) return ++lineNo, fail("the file ends inside its header");
    return true;
}

// Truncates an existing file before writing, so a failed write leaves the old recording lost.
std::string SaveRecording(const InputRecording& recording, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + path;
    out << recording.Format();
    // Pushes buffered text out now, so that a write error shows in the stream state tested next.
    out.flush();
    return out ? "" : "writing " + path + " failed";
}

// An empty file is not caught while reading; Parse reports it as ending inside its header.
std::string LoadRecording(const std::string& path, InputRecording& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!InputRecording::Parse(text.str(), out, error)) return path + ": " + error;
    return "";
}

}  // namespace eng
