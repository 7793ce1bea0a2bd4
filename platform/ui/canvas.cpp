#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace eng {

void Canvas::OnEnable() {
    if (Ui* ui = engine().Get<Ui>()) ui->Register(this);
}

void Canvas::OnDisable() {
    if (Ui* ui = engine().Get<Ui>()) ui->Unregister(this);
}

Rect RectLayout::Place(const Rect& parent) const {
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
