/*
 * Funnels touches, the submit keys and calls from code into Click, and paints the button from its
 * current state. OnTouchReleased and OnUpdate decide whether an input counts, then Click checks
 * the state again before notifying the Ui module, the bindings and the listeners, in that order.
 * Draw is const and derives every colour, frame and offset anew on each call.
 */
#include "platform/ui/button.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace eng {

void Button::OnStart() { WarnAboutUnansweredBindings(onClick, log(), "button \"" + gameObject().Path() + "\""); }

void Button::OnUpdate() {
    Widget::OnUpdate();
    if (!submit || !interactable) return;
    const Input* in = engine().Get<Input>();
    const Ui* ui = engine().Get<Ui>();
    // Without an Input or Ui module the keys do nothing, though Click itself works without a Ui.
    if (!in || !ui || ui->editedField()) return;
    if (!in->GetKeyDown(Key::Return) && !in->GetGamepadButtonDown(GamepadButton::A)) return;
    if (ui->Reachable(*this)) Click();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (const Ui* ui = engine().Get<Ui>()) ui->NotifyClick();
    if (!onClick.empty()) {
        std::string owner = "button \"" + gameObject().Path() + "\"";
        for (const UiBinding& b : onClick) b.Deliver(log(), owner);
    }
    for (auto& l : listeners_) l();
}

void Button::OnTouchReleased(bool inside) {
    if (!inside) return;
    if (interactable) {
        Click();
        return;
    }
    // Click would refuse a locked button, so its listeners run from here, under the same
    // active-and-enabled condition.
    if (isActiveAndEnabled())
        for (auto& l : lockedListeners_) l();
}

void Button::Draw(Gui& gui, const Rect& rect, float scale) const {
    Color c = drawColor();
    Rect r = rect;
    if (!interactable) {
        c = Tint(c, disabledTint);
    } else if (pressed()) {
        c = Tint(c, pressedTint);
        // Frames, caption and padlock are all placed from r, so they move down with the
        // background.
        r.y += std::max(1.0f, scale);  // pushed in
    } else if (hovered()) {
        c = Tint(c, hoverTint);
    }
    if (texture.empty()) gui.DrawRect(r, c);
    else gui.DrawTexture(r, texture, c);
    // Leaves out disabledTint, so a selected button keeps its frame at full strength while not
    // interactable.
    const float alpha = renderedAlpha() * color.a;
    auto faded = [alpha](Color f) { return Color{f.r, f.g, f.b, f.a * alpha}; };
    // Whole pixels, at least one: scale 1 gives 2, scale 0.5 gives 1.
    const float line = std::max(1.0f, std::round(1.5f * scale));
    if (selected) gui.DrawFrame(r, std::max(2.0f, std::round(3 * scale)), faded(selectedFrame));
    if (interactable && pressed()) gui.DrawFrame(r, line, faded({0, 0, 0, 0.45f}));
    else if (interactable && hovered() && !selected) {
        // an amber frame vanishes on an amber button: bright buttons get a light one
        const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        gui.DrawFrame(r, line, faded(luminance > 0.45f ? hoverFrameOnBright : hoverFrame));
    }
    // A padlock takes the top-right corner, and the caption centres in what is left beside it.
    const bool locked = !interactable && lockWhenDisabled;
    const float side = std::min(r.width, r.height) * 0.34f, inset = side * 0.25f;
    // On a 120 × 40 button side is 13.6 and inset 3.4, so the padlock starts at 103 and the
    // caption gets 99.6.
    const Rect lock{r.x + r.width - side - inset, r.y + inset, side, side};
    if (!text.empty()) {
        Color t = textColor;
        if (!interactable && disabledTextColor.a > 0) t = disabledTextColor;
        else if (!interactable) t.a *= disabledTint.a;
        t.a *= renderedAlpha();
        const Rect caption = locked ? Rect{r.x, r.y, lock.x - inset - r.x, r.height} : r;
        gui.DrawText(caption, text, static_cast<float>(fontSize) * scale, t, TextAnchor::MiddleCenter);
    }
    if (locked) gui.DrawIcon(lock, IconShape::Lock, {0.95f, 0.92f, 0.85f, renderedAlpha()});
}

}  // namespace eng
