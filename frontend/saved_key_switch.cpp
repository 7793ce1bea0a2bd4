#include "frontend/saved_key_switch.h"

#include "state/saved_store.h"

void SavedKeySwitch::OnUpdate() {
    eng::GameObject* t = target.get();
    auto* store = SavedStore(engine());
    if (!t || !store) return;
    bool show = store->GetInt(key) == value;
    if (t->activeSelf() != show) t->SetActive(show);
}
