// Icon: a small vector pictogram drawn in its rectangle, sharp at any screen scale (no texture).
//
//   {"type": "Icon", "shape": "Shield", "color": "#e05040"}
//
// Shapes: Shield (armour), Coin, Target (a ring with a cross: enemies), Reload (a turning arrow),
// Lock (a padlock: something not yet open).
// The shape keeps its proportions and sits centred in the rectangle.
#pragma once

#include "platform/ui/gui.h"
#include "platform/ui/widget.h"

namespace eng {

class Icon : public Widget {
public:
    ENG_COMPONENT(Icon)
    static void Describe(ClassBuilder<Icon>& c) {
        Widget::Describe(c);
        c.Field("shape", &Icon::shape);
    }

    Icon() { raycastTarget = false; }

    IconShape shape = IconShape::Shield;

    void Draw(Gui& gui, const Rect& rect, float scale) const override;
};

}  // namespace eng
