// Sprite: an image (a named texture, or the plain colour) stretched over its rectangle, of which
// a fill amount (0..1) is shown: loading bars, draining overlays, full-screen flashes.
#pragma once

#include <string>

#include "platform/ui/widget.h"

namespace eng {

enum class FillMethod { Horizontal, Vertical };
ENG_ENUM_NAMES(FillMethod, "Horizontal", "Vertical")

class Sprite : public Widget {
public:
    ENG_COMPONENT(Sprite)
    static void Describe(ClassBuilder<Sprite>& c) {
        Widget::Describe(c);
        c.Field("texture", &Sprite::texture);
        c.Field("fillAmount", &Sprite::fillAmount_);
        c.Field("fillMethod", &Sprite::fillMethod);
        c.Field("fillFromEnd", &Sprite::fillFromEnd);
    }

    std::string texture;                          ///< render library name; empty: plain colour
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;                     ///< fill from the right (or the top) instead

    /// The part shown, always within 0..1.
    float fillAmount() const { return Clamp01(fillAmount_); }
    void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }

    void Draw(Gui& gui, const Rect& rect, float scale) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace eng
