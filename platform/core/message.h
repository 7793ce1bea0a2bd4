// Object messages: an operation name plus at most one argument.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

enum class ArgKind : uint8_t { None, Float, Bool, Int, Text };

/// The argument of a message or a button binding. Text views must outlive the call.
struct MessageArg {
    ArgKind kind = ArgKind::None;
    float f = 0;
    bool b = false;
    int32_t i = 0;
    std::string_view text;

    static MessageArg None() { return {}; }
    static MessageArg Float(float v) { MessageArg a; a.kind = ArgKind::Float; a.f = v; return a; }
    static MessageArg Bool(bool v) { MessageArg a; a.kind = ArgKind::Bool; a.b = v; return a; }
    static MessageArg Int(int32_t v) { MessageArg a; a.kind = ArgKind::Int; a.i = v; return a; }
    static MessageArg Text(std::string_view v) { MessageArg a; a.kind = ArgKind::Text; a.text = v; return a; }
};

}  // namespace eng
