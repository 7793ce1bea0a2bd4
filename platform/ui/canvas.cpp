/*
 * Keeps a canvas registered with the UI module while it is enabled, and computes a child's
 * rectangle from its parent's.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace eng {

void Canvas::OnEnable() {
    if (Ui* ui = engine().Get<Ui>()) ui->Register(this);
}

void Canvas::OnDisable() {
    if (Ui* ui = engine().Get<Ui>()) ui->Unregister(this);
}

Rect RectLayout::Place(const Rect& parent, bool portrait) const {
    // A NaN x marks a portrait value as unset; each value falls back to the wide one separately.
    auto pick = [portrait](Vec2 tall, Vec2 wide) { return portrait && !std::isnan(tall.x) ? tall : wide; };
    const Vec2 useAnchorMin = pick(portraitAnchorMin, anchorMin), useAnchorMax = pick(portraitAnchorMax, anchorMax);
    const Vec2 usePivot = pick(portraitPivot, pivot), usePosition = pick(portraitPosition, position);
    const Vec2 useSize = pick(portraitSize, size);
    Vec2 pMin = parent.min();
    Vec2 pSize(parent.width, parent.height);
    Vec2 aMin = pMin + useAnchorMin * pSize;
    Vec2 aMax = pMin + useAnchorMax * pSize;
    // `size` adds to the span between the anchors: in a parent 1000 wide, anchors 0 and 1 with
    // size -40 give 960, and pivot 0.5 puts the left edge at 20.
    Vec2 rectSize = (aMax - aMin) + useSize;
    Vec2 pivotAt = aMin + (aMax - aMin) * usePivot + usePosition;
    Vec2 topLeft = pivotAt - rectSize * usePivot;
    return Rect{topLeft.x, topLeft.y, rectSize.x, rectSize.y};
}

}  // namespace eng
