/*
 * Carries a widget event from level data to a scene object: Read checks the JSON and fills a
 * binding, Copy carries it over to a clone, and delivery wraps the argument and sends it under the
 * operation's name. `argumentKind` decides which argument field counts; the others may hold old
 * values and are ignored. Handles are resolved at delivery, so a target that has gone by then
 * gives a warning and no message.
 */
#include "platform/ui/binding.h"

#include <nlohmann/json.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace eng {

MessageArg UiBinding::argument() const {
    switch (argumentKind) {
        case ArgKind::Float: return MessageArg::Float(floatArgument);
        case ArgKind::Bool: return MessageArg::Bool(boolArgument);
        case ArgKind::Int: return MessageArg::Int(intArgument);
        case ArgKind::Text: return MessageArg::Text(textArgument);
        case ArgKind::Object: return MessageArg::Object(objectArgument.get());
        case ArgKind::None: break;
    }
    return MessageArg::None();
}

void UiBinding::Deliver(Logger& log, std::string_view owner) const {
    GameObject* t = target.get();
    if (!t) {
        log.Warn("ui: {}: the target of \"{}\" is gone", owner, operation);
        return;
    }
    // An object argument that is gone stops the whole message, so the receiver is not called with
    // a null object in its place.
    if (argumentKind == ArgKind::Object && !objectArgument) {
        log.Warn("ui: {}: the object argument of \"{}\" is gone", owner, operation);
        return;
    }
    t->SendMessage(operation, argument());
}

// The bound argument plays no part here, so an object argument that is gone does not stop the
// text.
void UiBinding::DeliverText(Logger& log, std::string_view owner, std::string_view text) const {
    GameObject* t = target.get();
    if (!t) {
        log.Warn("ui: {}: the target of \"{}\" is gone", owner, operation);
        return;
    }
    t->SendMessage(operation, MessageArg::Text(text));
}

bool UiBinding::HasReceiver() const {
    GameObject* t = target.get();
    if (!t) return false;
    for (auto& c : t->components()) {
        // An empty range means this component's class does not answer; the lookup goes by class
        // and sends nothing.
        auto [lo, hi] = c->Class().FindReceivers(operation);
        if (lo != hi) return true;
    }
    return false;
}

void WarnAboutUnansweredBindings(const std::vector<UiBinding>& bindings, Logger& log, std::string_view owner) {
    for (const UiBinding& b : bindings) {
        // The target is tested first because the other branch calls Path() on it.
        if (!b.target) log.Warn("ui: {}: \"{}\" has no target object", owner, b.operation);
        else if (!b.HasReceiver())
            log.Warn("ui: {}: no component of \"{}\" answers \"{}\"", owner, b.target->Path(), b.operation);
    }
}

// Most mistakes only clear `ok`, so one read can report several; a value that is no object or
// lacks a required key ends it at once. After a false result `v` may be partly filled.
bool FieldTraits<UiBinding>::Read(FieldReader& r, const Json& j, UiBinding& v) {
    if (!j.is_object()) {
        r.Error(R"(a binding is written {"target": "Path", "operation": "Name", "argument": value})");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "operation" && it.key() != "argument") {
            r.Error("a binding has no \"" + it.key() + "\" (only target, operation and argument)");
            ok = false;
        }
    if (!j.contains("target") || !j.contains("operation")) {
        r.Error("a binding needs a \"target\" and an \"operation\"");
        return false;
    }
    // The read stands left of `&& ok` so that it still runs, and reports its own errors, after an
    // earlier failure.
    ok = FieldTraits<Ref<GameObject>>::Read(r, j["target"], v.target) && ok;
    ok = r.ReadString(j["operation"], v.operation) && ok;
    if (v.operation.empty()) {
        r.Error("a binding's \"operation\" is empty");
        ok = false;
    }
    // Reset first, or a `v` that held a binding before would keep its old kind when "argument" is
    // absent.
    v.argumentKind = ArgKind::None;
    if (j.contains("argument")) {
        const Json& a = j["argument"];
        // Order matters: is_number is true for whole numbers too, so they are tested before it. 3
        // becomes an Int and 3.0 a Float.
        if (a.is_boolean()) {
            v.argumentKind = ArgKind::Bool;
            v.boolArgument = a.get<bool>();
        } else if (a.is_number_integer()) {
            v.argumentKind = ArgKind::Int;
            ok = r.ReadInt(a, v.intArgument) && ok;
        } else if (a.is_number()) {
            v.argumentKind = ArgKind::Float;
            ok = r.ReadFloat(a, v.floatArgument) && ok;
        } else if (a.is_string()) {
            v.argumentKind = ArgKind::Text;
            v.textArgument = a.get<std::string>();
        } else if (a.is_object() && a.size() == 1 && a.contains("object")) {
            v.argumentKind = ArgKind::Object;
            ok = FieldTraits<Ref<GameObject>>::Read(r, a["object"], v.objectArgument) && ok;
        } else {
            r.Error("a binding's \"argument\" is a number, true/false, a text or {\"object\": \"Path\"}");
            ok = false;
        }
    }
    return ok;
}

void FieldTraits<UiBinding>::Copy(const UiBinding& s, UiBinding& d, const CloneMap& map) {
    // The plain assignment brings all fields over; the two handles are then copied again through
    // the map, which a plain copy does not consult.
    d = s;
    FieldTraits<Ref<GameObject>>::Copy(s.target, d.target, map);
    FieldTraits<Ref<GameObject>>::Copy(s.objectArgument, d.objectArgument, map);
}

}  // namespace eng
