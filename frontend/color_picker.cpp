/*
 * Saves a chosen colour number for the current vehicle and shows it on the tank at once.
 */
#include "frontend/color_picker.h"

#include "frontend/color_loader.h"
#include "platform/core/engine.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

void ColorPicker::SetColor(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(Colors.size())) {
        log().Warn("{}: no colour number {} (the table has {})", gameObject().Path(), id, Colors.size());
        return;  // a bad number is neither saved nor painted
    }
    // Saved before the tank is looked up, so the choice holds even when there is none to paint.
    if (auto* store = SavedStore(engine())) store->SetInt(SelectedCarColorKey(*store), id);
    eng::GameObject* player = engine().FindWithTag("Player");
    ColorLoader* loader = player ? player->GetComponentInChildren<ColorLoader>() : nullptr;
    if (!loader) {
        log().Warn("{}: no tank tagged \"Player\" with a ColorLoader to paint", gameObject().Path());
        return;
    }
    // ColorLoader reads its own table on creation, so both tables must agree for a saved number to
    // look the same later.
    loader->SetColor(Colors[static_cast<size_t>(id)]);
}
