/*
 * Enabled elements keep themselves on the Ui's list, and Ui::BeforeGui calls Draw on that list
 * each frame, before the widgets.
 */
#include "platform/ui/screen_elements.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace eng {

void ScreenElement::OnEnable() {
    // With no Ui module the element goes unlisted and is not drawn.
    if (Ui* ui = engine().Get<Ui>()) ui->Register(this);
}

void ScreenElement::OnDisable() {
    if (Ui* ui = engine().Get<Ui>()) ui->Unregister(this);
}

void ScreenImage::Draw(Gui& gui) const {
    if (texture.empty()) gui.DrawRect(pixelInset, color);
    else gui.DrawTexture(pixelInset, texture, color);
}

void ScreenText::Draw(Gui& gui) const {
    if (text.empty()) return;
    Vec2 size = gui.MeasureText(text, static_cast<float>(fontSize));
    gui.DrawText({pixelOffset.x, pixelOffset.y, size.x, size.y}, text, static_cast<float>(fontSize), color);
}

}  // namespace eng
