// The preferences store as an engine module: components reach the one store of the
// program through `engine.Get<eng::PrefsModule>()->store()`. The store is flushed to
// disk whenever a scene is about to be replaced, and when the module goes away.
#pragma once

#include <memory>

#include "platform/core/subsystem.h"
#include "platform/prefs/preferences.h"

namespace eng {

class PrefsModule : public Subsystem {
public:
    explicit PrefsModule(std::unique_ptr<PreferencesStore> store) : store_(std::move(store)) {}
    ~PrefsModule() override { store_->Flush(); }

    PreferencesStore& store() { return *store_; }
    void SceneUnloading(Engine&) override { store_->Flush(); }

private:
    std::unique_ptr<PreferencesStore> store_;
};

}  // namespace eng
