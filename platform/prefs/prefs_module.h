// The preferences store as an engine module: components reach the one store of the
// program through `engine.Get<eng::PrefsModule>()->store()`.
//
// The store is flushed to disk
// - whenever a scene is about to be replaced,
// - in the frame the time scale drops to 0 (a mission cleared or failed, or a pause),
//   so a game killed on its end panel keeps that mission's coins and unlock,
// - when the game goes to the background: the window loses the focus, or SDL reports
//   that the application will enter (or did enter) the background,
// - and when the module goes away.
//
// Dependencies: SDL2 (an event watch for the background events, set at the first frame: no
// window event comes before, and the window may still be opening on another thread until then;
// a run without a window goes without it, so it never loads SDL), the store.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "platform/core/subsystem.h"
#include "platform/prefs/preferences.h"

namespace eng {

class PrefsModule : public Subsystem {
public:
    /// `watchWindow`: flush when the window loses the focus or the game goes to the background.
    explicit PrefsModule(std::unique_ptr<PreferencesStore> store, bool watchWindow = true);
    ~PrefsModule() override;
    PrefsModule(const PrefsModule&) = delete;
    PrefsModule& operator=(const PrefsModule&) = delete;

    PreferencesStore& store() { return *store_; }

    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    void SceneUnloading(Engine&) override { store_->Flush(); }

    /// The game goes to the background: the store is flushed now on the game thread, and at the
    /// start of the next frame when this is called from another thread.
    void GoingToBackground();

private:
    std::unique_ptr<PreferencesStore> store_;
    bool watchWindow_ = true;
    bool watching_ = false;  // the event watch is set
    float lastTimeScale_ = 1;
    std::thread::id gameThread_ = std::this_thread::get_id();
    // set when SDL reports the background from another thread (phones); flushed on the game thread
    std::atomic<bool> flushRequested_{false};
};

}  // namespace eng
