#include "platform/prefs/prefs_module.h"

#include <SDL.h>

#include "platform/core/engine.h"

namespace eng {

namespace {

int WatchBackgroundEvents(void* module, SDL_Event* event) {
    const bool background = event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_DIDENTERBACKGROUND ||
                            (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST);
    if (background) static_cast<PrefsModule*>(module)->GoingToBackground();
    return 0;
}

}  // namespace

PrefsModule::PrefsModule(std::unique_ptr<PreferencesStore> store, bool watchWindow)
    : store_(std::move(store)), watchWindow_(watchWindow) {}

PrefsModule::~PrefsModule() {
    if (watching_) SDL_DelEventWatch(&WatchBackgroundEvents, this);
    store_->Flush();
}

void PrefsModule::GoingToBackground() {
    // The store belongs to the game thread. Desktop events arrive there while the frame polls;
    // phones may send the background events from their own thread, and a process sent to the
    // background may never run another frame, but the store must not be touched from two threads.
    if (std::this_thread::get_id() == gameThread_)
        store_->Flush();
    else
        flushRequested_ = true;
}

void PrefsModule::BeginFrame(Engine&) {
    if (watchWindow_ && !watching_) {
        SDL_AddEventWatch(&WatchBackgroundEvents, this);
        watching_ = true;
    }
    if (flushRequested_.exchange(false)) store_->Flush();
}

void PrefsModule::EndFrame(Engine& engine) {
    const float scale = engine.time().timeScale;
    if (scale == 0 && lastTimeScale_ != 0) store_->Flush();  // play froze: a clear, a failure or a pause
    lastTimeScale_ = scale;
}

}  // namespace eng
