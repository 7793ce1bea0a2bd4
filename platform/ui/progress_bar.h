// ProgressBar: a bar whose value (always within 0..1) fills it from one side.
#pragma once

#include "platform/ui/widget.h"

namespace eng {

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENG_ENUM_NAMES(BarDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

class ProgressBar : public Widget {
public:
    ENG_COMPONENT(ProgressBar)
    static void Describe(ClassBuilder<ProgressBar>& c) {
        Widget::Describe(c);
        c.Field("value", &ProgressBar::value_);
        c.Field("backgroundColor", &ProgressBar::backgroundColor);
        c.Field("direction", &ProgressBar::direction);
        c.Receiver("SetValue", &ProgressBar::SetValue);
    }

    ProgressBar() { raycastTarget = false; }

    Color backgroundColor{0, 0, 0, 0.5f};         ///< the empty part; `color` is the filled part
    BarDirection direction = BarDirection::LeftToRight;

    float value() const { return Clamp01(value_); }
    /// Clamped to 0..1.
    void SetValue(float v) { value_ = Clamp01(v); }

    void Draw(Gui& gui, const Rect& rect, float scale) const override;

private:
    float value_ = 1;
};

}  // namespace eng
