/*
 * Moves a card off the widgets of another object by trying a small set of shifts and taking the
 * shortest that works. Enabling records the layout's own position; each late update puts that
 * position back, measures the object there, and writes a shifted position only when something
 * overlaps it. Obstacles come from the rectangles Ui placed in its last layout, while the card's
 * rectangle is worked out afresh from its RectLayout. Measuring is in screen pixels, so the chosen
 * shift is divided by the canvas scale before it is stored.
 */
#include "platform/ui/keep_clear.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget.h"

namespace eng {

namespace {

constexpr int kMaxObstacles = 8;

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, so a move flush
    // against an obstacle can count as clear.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 0.5f;
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

Rect Moved(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.width, r.height}; }

}  // namespace

void KeepClear::OnEnable() {
    auto* layout = gameObject().GetComponent<RectLayout>();
    // The base is taken once; later enables keep the first recorded position.
    if (!layout || based_) return;
    basePosition_ = layout->position;
    basePortraitPosition_ = layout->portraitPosition;
    based_ = true;
}

void KeepClear::OnDisable() { Restore(); }

void KeepClear::Restore() {
    if (!based_) return;
    if (auto* layout = gameObject().GetComponent<RectLayout>()) {
        layout->position = basePosition_;
        layout->portraitPosition = basePortraitPosition_;
    }
}

void KeepClear::OnLateUpdate() {
    Ui* ui = engine().Get<Ui>();
    auto* layout = gameObject().GetComponent<RectLayout>();
    if (!ui || !layout || !based_ || avoid.empty()) return;
    // Back to the base before measuring, or each frame's shift would add to the last one. The
    // early returns below then leave the card at its base.
    Restore();
    const GameObject* shield = engine().Find(avoid);
    if (!shield) return;

    Rect obstacles[kMaxObstacles];
    int count = 0;
    for (const auto& placed : ui->placed()) {
        if (count == kMaxObstacles) break;
        const GameObject& o = placed.widget->gameObject();
        // Only widgets on direct children of the object count, and only while their combined alpha
        // is above zero.
        if (o.parent() != shield || placed.widget->alpha() * placed.widget->renderedAlpha() <= 0) continue;
        const Rect& r = placed.rect;
        obstacles[count++] = {r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap};
    }
    Rect own;
    const Canvas* canvas = nullptr;
    // The loop keeps overwriting, so the outermost active canvas wins.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
    if (count == 0 || !canvas || !ui->ScreenRectOf(gameObject(), own)) return;
    bool blocked = false;
    for (int i = 0; i < count && !blocked; ++i) blocked = Overlap(own, obstacles[i]);
    if (!blocked) return;

    // The candidates: no move, or a move that puts an edge against an obstacle's edge, on each axis.
    float xs[1 + 2 * kMaxObstacles] = {0}, ys[1 + 2 * kMaxObstacles] = {0};
    for (int i = 0; i < count; ++i) {
        const Rect& b = obstacles[i];
        // With an obstacle from 100 to 150 and the card from 120 to 160, the moves are +30 (right)
        // and -60 (left).
        xs[1 + 2 * i] = b.x + b.width - own.x;
        xs[2 + 2 * i] = b.x - (own.x + own.width);
        ys[1 + 2 * i] = b.y + b.height - own.y;
        ys[2 + 2 * i] = b.y - (own.y + own.height);
    }
    const Rect area = ui->AreaOf(*canvas);
    float bestX = 0, bestY = 0, best = -1;
    for (int ix = 0; ix <= 2 * count; ++ix)
        for (int iy = 0; iy <= 2 * count; ++iy) {
            const float cost = xs[ix] * xs[ix] + ys[iy] * ys[iy];
            // Ties keep the earlier candidate; a dearer one skips the overlap tests.
            if (best >= 0 && cost >= best) continue;
            const Rect r = Moved(own, xs[ix], ys[iy]);
            if (!Inside(r, area)) continue;
            bool clear = true;
            for (int i = 0; i < count && clear; ++i) clear = !Overlap(r, obstacles[i]);
            if (clear) bestX = xs[ix], bestY = ys[iy], best = cost;
        }
    // Still -1 when no candidate was both inside the area and clear.
    if (best <= 0) return;
    const float scale = ui->ScaleOf(*canvas);
    const Vec2 shift(bestX / scale, bestY / scale);
    layout->position = basePosition_ + shift;
    // NaN marks an unset portrait position, which must stay unset.
    if (!std::isnan(basePortraitPosition_.x)) layout->portraitPosition = basePortraitPosition_ + shift;
}

}  // namespace eng
