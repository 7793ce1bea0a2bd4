/*
 * Fits the largest centred square into the rectangle, so 100 × 40 gives a 40-pixel icon.
 */
#include "platform/ui/icon.h"

#include <algorithm>

namespace eng {

void Icon::Draw(Gui& gui, const Rect& rect, float) const {
    float side = std::min(rect.width, rect.height);
    Vec2 c = rect.center();
    gui.DrawIcon({c.x - side * 0.5f, c.y - side * 0.5f, side, side}, shape, drawColor());
}

}  // namespace eng
