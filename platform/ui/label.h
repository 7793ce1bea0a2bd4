// Label: text in its rectangle. With `wrap` set, its words are broken into lines that fit the
// rectangle's width as the font sets them (again when the text, the width or the size change);
// otherwise it is drawn on the lines it is given. A `plate` of some alpha is a backing plate
// just round the text, so it reads over bright sky and busy ground.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
        c.Field("plate", &Label::plate);
        c.Field("wrap", &Label::wrap);
        c.Receiver("SetText", &Label::SetText);
    }

    Label() { raycastTarget = false; }

    std::string text;
    int32_t fontSize = 14;                       ///< reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color shadow{0, 0, 0, 0};  ///< a drop shadow under the text; none while transparent
    Color plate{0, 0, 0, 0};   ///< a backing plate round the text; none while transparent
    bool wrap = false;         ///< break the words into lines as wide as the rectangle

    void SetText(std::string_view t) { text.assign(t); }

    void Draw(Gui& gui, const Rect& rect, float scale) const override;

    /// `words` broken between words into lines no wider than `width` by `measure` (a word wider
    /// than that keeps a line of its own); runs of spaces become one, the text's own line breaks stay.
    static std::string Wrap(std::string_view words, float width, const std::function<float(std::string_view)>& measure);

private:
    // The wrapped text as last drawn, and what it was made from.
    mutable std::string wrapped_, wrappedFrom_;
    mutable float wrappedWidth_ = -1, wrappedPixels_ = -1;
};

}  // namespace eng
