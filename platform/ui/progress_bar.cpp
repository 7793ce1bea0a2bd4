/*
 * Draws the background over the whole rectangle, then the filled part over it; at zero only the
 * background remains.
 */
#include "platform/ui/progress_bar.h"

namespace eng {

void ProgressBar::Draw(Gui& gui, const Rect& rect, float) const {
    Color bg = backgroundColor;
    bg.a *= renderedAlpha();
    if (bg.a > 0) gui.DrawRect(rect, bg);
    float v = value();
    if (v <= 0) return;
    Rect f = rect;
    switch (direction) {
        case BarDirection::LeftToRight: f.width *= v; break;
        // The width is cut first, then x follows from it: 200 wide at x 10 with 0.25 gives 50 at
        // 160.
        case BarDirection::RightToLeft: f.width *= v; f.x = rect.x + rect.width - f.width; break;
        case BarDirection::TopToBottom: f.height *= v; break;
        case BarDirection::BottomToTop: f.height *= v; f.y = rect.y + rect.height - f.height; break;
    }
    gui.DrawRect(f, drawColor());
}

}  // namespace eng
