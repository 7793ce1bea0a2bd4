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
    auto pick = [portrait](Vec2 tall, Vec2 wide) { return portrait && !std::isnan(tall.x) ? tall : wide; };
    const Vec2 fromMin = pick(portraitAnchorMin, anchorMin), toMax = pick(portraitAnchorMax, anchorMax);
    const Vec2 at = pick(portraitPivot, pivot), offset = pick(portraitPosition, position);
    const Vec2 extra = pick(portraitSize, size);
    Vec2 pMin = parent.min();
    Vec2 pSize(parent.width, parent.height);
    Vec2 aMin = pMin + fromMin * pSize;
    Vec2 aMax = pMin + toMax * pSize;
    Vec2 rectSize = (aMax - aMin) + extra;
    Vec2 pivotAt = aMin + (aMax - aMin) * at + offset;
    Vec2 topLeft = pivotAt - rectSize * at;
    return Rect{topLeft.x, topLeft.y, rectSize.x, rectSize.y};
}

}  // namespace eng
