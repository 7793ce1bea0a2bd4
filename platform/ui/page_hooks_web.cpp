// What the page asks of the running game (WebAssembly build only): the buttons on screen and
// where to touch them, so a browser test taps them with real touch events instead of guessing
// positions; the screen's safe area, which the page reads from CSS (notches, rounded corners);
// and a flush of the saves when the page is hidden, the browser's nearest thing to an exit.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/browser_loop.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/render_module.h"
#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/ui.h"

/// JSON list of the active buttons: caption, click operations, interactable, whether a touch at
/// its centre reaches it, and the touch point in drawable pixels from the bottom-left. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tb_ui_buttons() {
    static std::string text;
    nlohmann::json list = nlohmann::json::array();
    eng::Engine* engine = eng::BrowserLoopEngine();
    eng::Ui* ui = engine ? engine->Get<eng::Ui>() : nullptr;
    if (ui) {
        std::vector<eng::Button*> buttons;
        for (auto& root : engine->roots()) root->GetComponentsInChildren(buttons);
        for (eng::Button* b : buttons) {
            eng::Vec2 point;
            eng::Rect rect;
            if (!ui->TouchPointOf(b->gameObject(), point) || !ui->ScreenRectOf(b->gameObject(), rect)) continue;
            // covered by a panel or a loading screen, a touch at its centre reaches something else
            eng::Widget* top = ui->WidgetAt(rect.center());
            const bool onTop = top && &top->gameObject() == &b->gameObject();
            nlohmann::json operations = nlohmann::json::array();
            for (const auto& binding : b->onClick) operations.push_back(binding.operation);
            list.push_back({{"text", b->text},
                            {"operations", operations},
                            {"interactable", b->interactable},
                            {"onTop", onTop},
                            {"x", point.x},
                            {"y", point.y}});
        }
    }
    text = list.dump();
    return text.c_str();
}

/// The insets of the safe area in drawable pixels, as the page measured them.
extern "C" EMSCRIPTEN_KEEPALIVE void tb_set_safe_area(float left, float right, float top, float bottom) {
    eng::Engine* engine = eng::BrowserLoopEngine();
    auto* render = engine ? engine->Get<eng::RenderModule>() : nullptr;
    if (render && render->window()) render->window()->SetSafeAreaInsets(left, right, top, bottom);
}

/// Writes unsaved preferences now (and so copies them to the browser storage).
extern "C" EMSCRIPTEN_KEEPALIVE void tb_flush_saves() {
    eng::Engine* engine = eng::BrowserLoopEngine();
    if (auto* prefs = engine ? engine->Get<eng::PrefsModule>() : nullptr) prefs->store().Flush();
}

#endif  // __EMSCRIPTEN__
