// A widget event binding from level data: which object gets which message, with which argument.
//
//   "onClick": [{"target": "GameManager", "operation": "strtbtn"},
//               {"target": "Menu", "operation": "LoadLevel", "argument": "Garage"}]
//
// The argument is optional: a whole number arrives as an int (which float receivers also take),
// other numbers as a float, true/false as a bool, a text as a text, and {"object": "Path"} as
// that scene object (which may be inactive). The message goes to the target object only, as an
// object message (no receiver required).
#pragma once

#include <string>

#include "platform/core/class_info.h"
#include "platform/core/handle.h"
#include "platform/core/message.h"

namespace eng {

class GameObject;
class Logger;

struct UiBinding {
    Ref<GameObject> target;
    std::string operation;
    ArgKind argumentKind = ArgKind::None;
    float floatArgument = 0;
    bool boolArgument = false;
    int32_t intArgument = 0;
    std::string textArgument;
    Ref<GameObject> objectArgument;

    MessageArg argument() const;
    /// Sends the message; a binding whose target is gone logs a warning naming `owner`.
    void Deliver(Logger& log, std::string_view owner) const;
    /// Sends the message with a text in place of the bound argument (input fields pass their text).
    void DeliverText(Logger& log, std::string_view owner, std::string_view text) const;
    /// True when some component of the target answers the operation.
    bool HasReceiver() const;
};

template <>
struct FieldTraits<UiBinding> {
    static bool Read(FieldReader& r, const Json& j, UiBinding& v);
    static void Copy(const UiBinding& s, UiBinding& d, const CloneMap& map);
};

/// Logs one warning for every binding of `bindings` whose target does not answer its operation.
void WarnAboutUnansweredBindings(const std::vector<UiBinding>& bindings, Logger& log, std::string_view owner);

}  // namespace eng
