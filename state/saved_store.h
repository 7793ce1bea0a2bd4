// The program's one preferences store, as components reach it through their engine.
#pragma once

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "platform/prefs/preferences.h"

/// The store of the engine's PrefsModule; null in an engine without one (some tests).
inline eng::PreferencesStore* SavedStore(eng::Engine& engine) {
    auto* prefs = engine.Get<eng::PrefsModule>();
    return prefs ? &prefs->store() : nullptr;
}

#include "state/difficulty.h"

/// The factors of the saved difficulty; Normal's exact ones in an engine without a store.
inline DifficultyScale CurrentDifficulty(eng::Engine& engine) {
    const eng::PreferencesStore* store = SavedStore(engine);
    return ScaleOf(store ? SavedDifficulty(*store) : DifficultyLevel::Normal);
}
