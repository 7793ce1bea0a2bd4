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
