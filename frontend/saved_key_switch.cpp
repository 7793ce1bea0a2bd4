/*
 * Compares a saved integer with a set value and switches the target by one of two exclusive paths,
 * at start or on every update.
 */
#include "frontend/saved_key_switch.h"

#include "state/saved_store.h"

void SavedKeySwitch::OnStart() {
    if (!onlyAtStart) return;
    auto* store = SavedStore(engine());
    if (eng::GameObject* t = target.get(); t && store && store->GetInt(key) == value) t->SetActive(true);
}

void SavedKeySwitch::OnUpdate() {
    if (onlyAtStart) return;
    eng::GameObject* t = target.get();
    auto* store = SavedStore(engine());
    if (!t || !store) return;
    bool show = store->GetInt(key) == value;
    // Compares first, so SetActive runs only on a change.
    if (t->activeSelf() != show) t->SetActive(show);
}
