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
    const Vec2 anchorMin = pick(portraitAnchorMin, this->anchorMin), anchorMax = pick(portraitAnchorMax, this->anchorMax);
    const Vec2 pivot = pick(portraitPivot, this->pivot), position = pick(portraitPosition, this->position);
    const Vec2 size = pick(portraitSize, this->size);
    Vec2 pMin = parent.min();
    Vec2 pSize(parent.width, parent.height);
    Vec2 aMin = pMin + anchorMin * pSize;
    Vec2 aMax = pMin + anchorMax * pSize;
    Vec2 rectSize = (aMax - aMin) + size;
    Vec2 pivotAt = aMin + (aMax - aMin) * pivot + position;
    Vec2 topLeft = pivotAt - rectSize * pivot;
    return Rect{topLeft.x, topLeft.y, rectSize.x, rectSize.y};
}

}  // namespace eng
