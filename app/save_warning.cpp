/*
 * Waits for the preferences store to report a failed save, then draws a red banner until its time
 * runs out. The state only moves forward, from Waiting through Showing to Done, so later failures
 * show nothing.
 */
#include "app/save_warning.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "platform/ui/gui.h"

void SaveWarning::BeforeGui(eng::Engine& engine) {
    if (state_ == State::Done) return;
    if (state_ == State::Waiting) {
        auto* prefs = engine.Get<eng::PrefsModule>();
        if (!prefs || !prefs->store().saveFailing()) return;
        state_ = State::Showing;  // the store's log line has said why
    }
    // Counted before the GUI checks, so the time runs out even on frames that cannot draw.
    left_ -= engine.time().unscaledDeltaTime;
    if (left_ <= 0) {
        state_ = State::Done;
        return;
    }
    eng::Gui* gui = eng::Gui::Of(engine);
    if (!gui || !gui->inGuiPass()) return;
    const eng::Vec2 screen = gui->screenSize();
    // A screen 1080 high gives text of size 43.2 and a box 86.4 high; below 450 the minimum of 18
    // holds.
    const float size = std::max(18.0f, screen.y * 0.04f);
    const eng::Vec2 text = gui->MeasureText(kText, size);
    const eng::Rect box{(screen.x - text.x) * 0.5f - size, size * 0.5f, text.x + 2 * size, size * 2};
    gui->DrawRect(box, {0.6f, 0.05f, 0.05f, 0.85f});
    gui->DrawText(box, kText, size, {1, 1, 1, 1}, eng::TextAnchor::MiddleCenter);
}
