/*
 * Draws a text label, first breaking its words into lines when asked. Wrap builds the lines
 * greedily with a measuring function passed in, and Draw supplies the GUI's own font measure at
 * the scaled size. The wrapped text is kept between frames in mutable members, since Draw is
 * const. The plate goes down before the text so that it lies behind it.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::string Label::Wrap(std::string_view words, float width, const std::function<float(std::string_view)>& measure) {
    std::string out;
    size_t lineStart = 0;  // in out
    size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (i < words.size()) {
        size_t breaks = 0;  // the text's own line breaks stay
        for (; i < words.size() && space(words[i]); ++i) breaks += words[i] == '\n';
        // Breaks before the first word or after the last one are dropped.
        if (breaks > 0 && !out.empty() && i < words.size()) {
            out.append(breaks, '\n');
            lineStart = out.size();
        }
        size_t end = i;
        while (end < words.size() && !space(words[end])) ++end;
        if (end == i) break;
        const std::string_view word = words.substr(i, end - i);
        if (out.size() > lineStart) {
            out += ' ';
            out += word;
            // The whole line is measured with the new word on it; if too wide, the word and its
            // space are taken off and the word opens the next line.
            if (measure(std::string_view(out).substr(lineStart)) > width) {
                out.resize(out.size() - word.size() - 1);
                out += '\n';
                lineStart = out.size();
                out += word;
            }
        } else {
            out += word;
        }
        i = end;
    }
    return out;
}

void Label::Draw(Gui& gui, const Rect& rect, float scale) const {
    if (text.empty()) return;
    const float pixels = static_cast<float>(fontSize) * scale;
    const std::string* shown = &text;
    if (wrap) {
        // Wrapping measures once per added word, so it is redone only when one of its inputs
        // differs.
        if (wrappedFrom_ != text || wrappedWidth_ != rect.width || wrappedPixels_ != pixels) {
            wrapped_ = Wrap(text, rect.width, [&](std::string_view line) { return gui.MeasureText(line, pixels).x; });
            wrappedFrom_ = text;
            wrappedWidth_ = rect.width;
            wrappedPixels_ = pixels;
        }
        shown = &wrapped_;
    }
    if (plate.a > 0) {  // round the text as placed, a little wider than it
        const Vec2 size = gui.MeasureText(*shown, pixels);
        const float padX = std::round(pixels * 0.4f), padY = std::round(pixels * 0.12f);
        // The anchor counts three columns to a row: value 5 gives column 2, row 1, so the text
        // sits at the right edge, halfway down.
        const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
        const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
        const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(row);
        Color p = plate;
        // Fades with the text's own alpha as well as the widget's.
        p.a *= renderedAlpha() * color.a;
        gui.DrawRect({x - padX, y - padY, size.x + 2 * padX, size.y + 2 * padY}, p);
    }
    Color s = shadow;
    s.a *= renderedAlpha();
    gui.DrawText(rect, *shown, pixels, drawColor(), alignment, s);
}

}  // namespace eng
