/*
 * Multiplies the shadow's alpha by the rendered alpha, so it fades with the label.
 */
#include "platform/ui/label.h"

namespace eng {

void Label::Draw(Gui& gui, const Rect& rect, float scale) const {
    if (text.empty()) return;
    Color s = shadow;
    s.a *= renderedAlpha();
    gui.DrawText(rect, text, static_cast<float>(fontSize) * scale, drawColor(), alignment, s);
}

}  // namespace eng
