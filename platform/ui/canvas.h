// Canvas: the root of a widget tree, laid out in a reference resolution scaled to the screen.
// RectLayout: where an object sits in its parent's rectangle (anchors, pivot, offset, size).
//
// Layout units are reference pixels with the origin at the top-left of the parent and y down.
// The canvas's scale is screen/reference, blended between the width and the height ratio by
// matchWidthOrHeight (0 follows the width, 1 the height) in log space, so an 800 × 480 canvas
// on a 1600 × 960 screen has scale 2 whatever the blend.
//
// Screens of every shape (a HUD for phones and desktops):
//   - `fitSafeArea` lays the tree out in the screen's safe area (clear of notches and rounded
//     corners) instead of the whole screen;
//   - `expand` scales so that the whole reference resolution fits (the smaller ratio), turned
//     upright (480 × 800 for 800 × 480) on a portrait screen: the canvas is then at least the
//     reference size in both directions and anchored widgets spread to the edges;
//   - on a portrait screen a RectLayout uses its `portrait…` values where they are given.
//
//   RectLayout, as with anchored rectangles in most UI kits:
//   - anchorMin/anchorMax pick a point or a stretch of the parent (0,0 top-left, 1,1 bottom-right);
//   - the rectangle's size is the anchors' span plus `size`;
//   - its `pivot` (0..1 within itself) sits at the anchor point (between the anchors, by pivot)
//     moved by `position`.
//   {"type": "RectLayout", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
//    "position": [-10, 10], "size": [120, 40]}   → 120 × 40, 10 units in from the top-right corner
#pragma once

#include <limits>

#include "platform/core/behaviour.h"
#include "platform/ui/rect.h"

namespace eng {

class Canvas : public Behaviour {
public:
    ENG_COMPONENT(Canvas)
    static void Describe(ClassBuilder<Canvas>& c) {
        c.Field("referenceResolution", &Canvas::referenceResolution);
        c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        c.Field("sortOrder", &Canvas::sortOrder);
        c.Field("expand", &Canvas::expand);
        c.Field("fitSafeArea", &Canvas::fitSafeArea);
    }

    Vec2 referenceResolution{800, 480};  ///< reference pixels
    float matchWidthOrHeight = 0.5f;     ///< 0: scale by width, 1: by height (unless `expand`)
    int32_t sortOrder = 0;               ///< higher draws over lower
    bool expand = false;                 ///< scale by the smaller ratio, the reference turned upright on portrait screens
    bool fitSafeArea = false;            ///< lay out inside the safe area

    void OnEnable() override;
    void OnDisable() override;
};

class RectLayout : public Behaviour {
public:
    ENG_COMPONENT(RectLayout)
    static void Describe(ClassBuilder<RectLayout>& c) {
        c.Field("anchorMin", &RectLayout::anchorMin);
        c.Field("anchorMax", &RectLayout::anchorMax);
        c.Field("pivot", &RectLayout::pivot);
        c.Field("position", &RectLayout::position);
        c.Field("size", &RectLayout::size);
        c.Field("portraitAnchorMin", &RectLayout::portraitAnchorMin);
        c.Field("portraitAnchorMax", &RectLayout::portraitAnchorMax);
        c.Field("portraitPivot", &RectLayout::portraitPivot);
        c.Field("portraitPosition", &RectLayout::portraitPosition);
        c.Field("portraitSize", &RectLayout::portraitSize);
    }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};   ///< reference pixels from the anchor point to the pivot
    Vec2 size{100, 100};   ///< reference pixels added to the anchors' span
    // On a portrait screen (taller than wide): the same, where given (unset: as above).
    Vec2 portraitAnchorMin{kUnset}, portraitAnchorMax{kUnset}, portraitPivot{kUnset};
    Vec2 portraitPosition{kUnset}, portraitSize{kUnset};

    /// This rectangle inside `parent` (both in the same units), by the portrait values or not.
    Rect Place(const Rect& parent, bool portrait = false) const;

private:
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace eng
