/*
 * Walks parallel lists with one cursor, sending each entry that has come due.
 */
#include "app/scripted_messages.h"

#include "platform/core/engine.h"

void ScriptedMessages::OnStart() { start_ = time().unscaledTime; }

void ScriptedMessages::OnUpdate() {
    // The shortest list sets the count.
    const size_t count = std::min({targets.size(), operations.size(), seconds.size()});
    // An entry waits for those before it: times 2, 1 both go out at 2.
    while (sent_ < count && time().unscaledTime - start_ >= seconds[sent_]) {
        // Advanced before the lookup, so a missing target is skipped, not retried.
        const size_t i = sent_++;
        eng::GameObject* target = engine().Find(targets[i]);
        if (!target) {
            log().Warn("{}: no object \"{}\" for {}", gameObject().Path(), targets[i], operations[i]);
            continue;
        }
        if (i < arguments.size()) target->SendMessage(operations[i], eng::MessageArg::Int(arguments[i]));
        else target->SendMessage(operations[i]);
    }
}
