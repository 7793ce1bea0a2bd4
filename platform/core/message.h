// Object messages: an operation name plus at most one argument.
#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

class GameObject;

enum class ArgKind : uint8_t { None, Float, Bool, Int, Text, Object };

/// The argument of a message or a button binding. Text views must outlive the call.
/// Object arguments come from button bindings ("show this panel"); the object may be inactive.
struct MessageArg {
    ArgKind kind = ArgKind::None;
    float f = 0;
    bool b = false;
    int32_t i = 0;
    std::string_view text;
    GameObject* object = nullptr;

    static MessageArg None() { return {}; }
    static MessageArg Float(float v) { MessageArg a; a.kind = ArgKind::Float; a.f = v; return a; }
    static MessageArg Bool(bool v) { MessageArg a; a.kind = ArgKind::Bool; a.b = v; return a; }
    static MessageArg Int(int32_t v) { MessageArg a; a.kind = ArgKind::Int; a.i = v; return a; }
    static MessageArg Text(std::string_view v) { MessageArg a; a.kind = ArgKind::Text; a.text = v; return a; }
    static MessageArg Object(GameObject* o) { MessageArg a; a.kind = ArgKind::Object; a.object = o; return a; }
};

}  // namespace eng
