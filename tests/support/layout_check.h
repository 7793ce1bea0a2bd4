// Checks a laid-out screen of widgets: every widget lies in the safe area, no two widgets
// overlap unless one holds the other (or both are parts of one control), and every text fits
// its box and is big enough to read (a label that wraps, on the lines it breaks its text into). Shared by the layout tests of the HUD and the menu.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/render/render_module.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget.h"

namespace layout_check {

struct Screen {
    const char* name;
    int width, height;
    eng::Rect safe;  // GUI pixels from the top-left
};

inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

/// Landscape and portrait phones with their notches, 720p and 4K.
inline const Screen kScreens[] = {
    {"phone_landscape", 915, 412, {44, 0, 915 - 88, 412 - 21}},  // notch on both sides, home bar below
    {"phone_portrait", 412, 915, {0, 44, 412, 915 - 44 - 34}},
    {"desktop_720p", 1280, 720, {0, 0, 1280, 720}},
    {"desktop_4k", 3840, 2160, {0, 0, 3840, 2160}},
};

inline eng::RenderModuleDef ScreenOf(const Screen& s) {
    eng::RenderModuleDef def;
    def.width = s.width;
    def.height = s.height;
    return def;
}

inline bool Holds(const eng::GameObject& outer, const eng::GameObject& inner) {
    for (const eng::GameObject* o = &inner; o; o = o->parent())
        if (o == &outer) return true;
    return false;
}

inline bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    constexpr float kTouching = 0.5f;  // shared edges are fine
    return a.x + a.width > b.x + kTouching && b.x + b.width > a.x + kTouching && a.y + a.height > b.y + kTouching &&
           b.y + b.height > a.y + kTouching;
}

/// A little wider than DejaVu Sans sets it: capitals and digits about 0.72 em, small letters
/// 0.6, spaces and stops 0.35. A text broken into lines is as wide as its longest line.
inline float TextWidth(const std::string& text, float pixels) {
    float em = 0, widest = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, em);
            em = 0;
            continue;
        }
        em += (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? 0.72f
              : c == ' ' || c == '.' || c == ',' || c == ':'  ? 0.35f
                                                             : 0.6f;
    }
    return std::max(widest, em) * pixels;
}

inline float TextLines(const std::string& text) {
    return static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
}

/// A fade image that is clear now (a cut scene's black screen) covers nothing.
inline bool Invisible(const eng::Widget& w) { return w.alpha() * w.renderedAlpha() <= 0; }

/// A picture that fills the whole safe area is the backdrop everything else lies on.
inline bool Backdrop(const eng::Rect& r, const eng::Rect& safe) {
    return r.x <= safe.x + 0.5f && r.y <= safe.y + 0.5f && r.x + r.width >= safe.x + safe.width - 0.5f &&
           r.y + r.height >= safe.y + safe.height - 0.5f;
}

/// Widgets below a button (its icon, reload bar and shade) are parts of that control.
inline bool PartOfAControl(const eng::GameObject& o) {
    const eng::GameObject* p = o.parent();
    return p && p->GetComponent<eng::Button>() != nullptr;
}

/// Checks the widgets `ui` placed in its last frame.
inline void ExpectLaidOutWell(const eng::Ui& ui, const eng::Rect& safe) {
    const auto& placed = ui.placed();
    ASSERT_GT(placed.size(), 3u);
    for (const auto& p : placed) {
        const eng::Rect& r = p.rect;
        const std::string path = p.widget->gameObject().Path();
        if (Invisible(*p.widget)) continue;
        // a backdrop may dim the whole screen, notches included
        if (!Backdrop(r, safe)) {
            EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.x + r.width <= safe.x + safe.width + 0.5f &&
                        r.y + r.height <= safe.y + safe.height + 0.5f)
                << path << " leaves the safe area";
        }

        std::string text;
        float pixels = 0;
        if (auto* l = dynamic_cast<eng::Label*>(p.widget)) {
            text = l->text, pixels = static_cast<float>(l->fontSize) * p.scale;
            if (l->wrap)  // broken to its box as drawn, here by the estimate above
                text = eng::Label::Wrap(text, r.width, [&](std::string_view line) { return TextWidth(std::string(line), pixels); });
        }
        if (auto* b = dynamic_cast<eng::Button*>(p.widget)) text = b->text, pixels = static_cast<float>(b->fontSize) * p.scale;
        if (!text.empty()) {
            EXPECT_LE(TextWidth(text, pixels), r.width + 1) << path << ": \"" << text << "\" is cut off";
            EXPECT_LE(pixels * TextLines(text), r.height * 1.25f) << path << ": \"" << text << "\" is taller than its box";
            EXPECT_GE(pixels, 12) << path << ": too small to read (" << pixels << " px)";
        }
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t k = i + 1; k < placed.size(); ++k) {
            const eng::GameObject& a = placed[i].widget->gameObject();
            const eng::GameObject& b = placed[k].widget->gameObject();
            if (Holds(a, b) || Holds(b, a)) continue;
            if (Invisible(*placed[i].widget) || Invisible(*placed[k].widget)) continue;
            if (Backdrop(placed[i].rect, safe) || Backdrop(placed[k].rect, safe)) continue;
            if (a.parent() == b.parent() && PartOfAControl(a)) continue;  // a button's icon, bar and shade
            EXPECT_FALSE(Overlap(placed[i].rect, placed[k].rect)) << a.Path() << " overlaps " << b.Path();
        }
}

}  // namespace layout_check
