#include "platform/prefs/prefs_module.h"

#include <SDL.h>

#include "platform/core/engine.h"

namespace eng {

PrefsModule::PrefsModule(std::unique_ptr<PreferencesStore> store) : store_(std::move(store)) {
    SDL_AddEventWatch(&PrefsModule::WatchSdlEvent, this);
}

PrefsModule::~PrefsModule() {
    SDL_DelEventWatch(&PrefsModule::WatchSdlEvent, this);
    store_->Flush();
}

int PrefsModule::WatchSdlEvent(void* self, SDL_Event* event) {
    auto* module = static_cast<PrefsModule*>(self);
    const bool background = event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_DIDENTERBACKGROUND ||
                            (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST);
    if (!background) return 0;
    // The store belongs to the game thread. Desktop events arrive there while the frame polls;
    // phones may send the background events from their own thread, and a process sent to the
    // background may never run another frame, but the store must not be touched from two threads.
    if (std::this_thread::get_id() == module->gameThread_)
        module->store_->Flush();
    else
        module->flushRequested_ = true;
    return 0;
}

void PrefsModule::BeginFrame(Engine&) {
    if (flushRequested_.exchange(false)) store_->Flush();
}

void PrefsModule::EndFrame(Engine& engine) {
    const float scale = engine.time().timeScale;
    if (scale == 0 && lastTimeScale_ != 0) store_->Flush();  // play froze: a clear, a failure or a pause
    lastTimeScale_ = scale;
}

}  // namespace eng
