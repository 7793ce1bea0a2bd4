#include "platform/ui/label.h"

namespace eng {

void Label::Draw(Gui& gui, const Rect& rect, float scale) const {
    if (!text.empty()) gui.DrawText(rect, text, static_cast<float>(fontSize) * scale, drawColor(), alignment);
}

}  // namespace eng
