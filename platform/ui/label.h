// Label: a line of text in its rectangle.
#pragma once

#include <string>

#include "platform/ui/widget.h"

namespace eng {

class Label : public Widget {
public:
    ENG_COMPONENT(Label)
    static void Describe(ClassBuilder<Label>& c) {
        Widget::Describe(c);
        c.Field("text", &Label::text);
        c.Field("fontSize", &Label::fontSize);
        c.Field("alignment", &Label::alignment);
        c.Field("shadow", &Label::shadow);
        c.Receiver("SetText", &Label::SetText);
    }

    Label() { raycastTarget = false; }

    std::string text;
    int32_t fontSize = 14;                       ///< reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color shadow{0, 0, 0, 0};  ///< a drop shadow under the text; none while transparent

    void SetText(std::string_view t) { text.assign(t); }

    void Draw(Gui& gui, const Rect& rect, float scale) const override;
};

}  // namespace eng
