/*
 * Crops the rectangle and the texture coordinates by the same fraction, so a partly filled sprite
 * uncovers its image instead of squeezing it.
 */
#include "platform/ui/sprite.h"

namespace eng {

void Sprite::Draw(Gui& gui, const Rect& rect, float) const {
    float f = fillAmount();
    if (f <= 0) return;
    Rect r = rect;
    Vec2 uvMin(0, 0), uvMax(1, 1);  // bottom-left, top-right of the texture
    if (fillMethod == FillMethod::Horizontal) {
        r.width = rect.width * f;
        if (fillFromEnd) {
            // A quarter of a 200-wide sprite at x 10 covers x 160 to 210 and shows u 0.75 to 1.
            r.x = rect.x + rect.width - r.width;
            uvMin.x = 1 - f;
        } else {
            uvMax.x = f;
        }
    } else {
        r.height = rect.height * f;
        if (fillFromEnd) {  // from the top down
            uvMin.y = 1 - f;
        } else {            // from the bottom up
            r.y = rect.y + rect.height - r.height;
            uvMax.y = f;
        }
    }
    if (texture.empty()) gui.DrawRect(r, drawColor());
    else gui.DrawTexturePart(r, texture, drawColor(), uvMin, uvMax);
}

}  // namespace eng
