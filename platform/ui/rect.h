// Screen rectangles of the GUI: pixels, origin at the top-left corner, y growing downwards.
// In level data a rectangle is written [x, y, width, height].
#pragma once

#include "platform/core/class_info.h"
#include "platform/math/math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

template <>
struct FieldTraits<Rect> {
    static bool Read(FieldReader& r, const Json& j, Rect& v) {
        Vec4 q;
        if (!r.ReadVec4(j, q)) return false;
        v = Rect{q.x, q.y, q.z, q.w};
        return true;
    }
    static void Copy(const Rect& s, Rect& d, const CloneMap&) { d = s; }
};

}  // namespace eng
