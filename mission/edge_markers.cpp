#include "mission/edge_markers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "mission/event_handler.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

using eng::Vec2;
using eng::Vec3;
using GlobalInfo::MainGameInfo;

namespace {

// Geometric mean of both ratios to an 800 × 480 screen: 1600 × 960 gives 2, 1600 × 480 about 1.41.
float ScreenScale(Vec2 screen) { return std::sqrt((screen.x / 800.0f) * (screen.y / 480.0f)); }

const eng::Color kOutline{0, 0, 0, 0.6f};
constexpr float kMinTextPixels = 12;  // the distances stay legible on a phone

}  // namespace

// Returns false, leaving `tip` and `toward` untouched, when the point is in front of the camera
// and inside `area`. Otherwise a ray from the middle is cut at the area shrunk by `inset`. For an
// 800 × 480 area at the origin and inset 40, a point at (1200, 240) gives toward (1, 0) and tip
// (760, 240).
bool EdgeMarkers::Place(Vec3 screen, const eng::Rect& area, float inset, Vec2& tip, Vec2& toward) {
    const bool behind = screen.z <= 0;
    if (!behind && screen.x >= area.x && screen.x <= area.x + area.width && screen.y >= area.y &&
        screen.y <= area.y + area.height)
        return false;
    const Vec2 middle = area.center();
    Vec2 d = Vec2(screen.x, screen.y) - middle;
    if (behind) d = -d;  // the projection of a point behind the camera is mirrored through the middle
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    toward = length > 1e-3f ? d / length : Vec2(0, 1);  // straight behind: point down, "turn round"
    // The floor of 1 keeps the tip on the enemy's side of the middle even when the inset exceeds
    // half the area.
    const float halfW = std::max(area.width * 0.5f - inset, 1.0f);
    const float halfH = std::max(area.height * 0.5f - inset, 1.0f);
    // Along `toward` from the middle until the first side of the shrunk area.
    const float tx = std::abs(toward.x) > 1e-6f ? halfW / std::abs(toward.x) : eng::kInfinity;
    // A near-zero component would divide by almost nothing; infinity leaves the choice to the
    // other axis. `toward` has unit length, so both cannot be infinite.
    const float ty = std::abs(toward.y) > 1e-6f ? halfH / std::abs(toward.y) : eng::kInfinity;
    tip = middle + toward * std::min(tx, ty);
    return true;
}

void EdgeMarkers::OnGui() {
    if (MainGameInfo::pauseFlag) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    eng::Camera* cam = eng::Camera::main(engine());
    if (!gui || !cam || !gui->drawsAnything()) return;  // headless, nothing would show
    if (!mission_) mission_ = engine().FindObjectOfType<EventHandler>();
    EventHandler* mission = mission_.get();
    const int32_t index = MainGameInfo::currentMission;
    if (!mission || index < 0 || static_cast<size_t>(index) >= mission->mission_Levels.size()) return;
    eng::GameObject* enemies = mission->mission_Levels[static_cast<size_t>(index)].get();
    if (!enemies) return;

    const Vec2 screenSize = gui->screenSize();
    eng::Rect area{0, 0, screenSize.x, screenSize.y};
    if (auto* ui = engine().Get<eng::Ui>()) area = ui->safeArea();
    const float k = ScreenScale(screenSize);
    const float size = arrowSize * k, textPx = std::max(kMinTextPixels, 11.0f * k);
    const Vec3 eye = cam->transform().position();
    CollectHud(screenSize);
    placed_.clear();
    pointers_.clear();
    for (auto& enemy : enemies->children()) {
        if (!enemy->activeInHierarchy() || enemy->destroyRequested()) continue;
        const Vec3 at = enemy->transform().position();
        Vec3 s = cam->WorldToScreenPoint(at);
        s.y = screenSize.y - s.y;  // GUI pixels count from the top
        Pointer p;
        if (!Place(s, area, margin * k, p.tip, p.toward)) continue;
        p.metres = eng::Distance(eye, at);
        p.aircraft = enemy->CompareTag(Tags::Aircraft);
        pointers_.push_back(p);
    }
    // In a crowd, enemies of one kind in much the same direction share one arrow, the nearest's,
    // its label counting the others: a column of near-identical arrows reads as clutter.
    std::sort(pointers_.begin(), pointers_.end(),
              [](const Pointer& a, const Pointer& b) { return a.metres < b.metres; });
    const float sameWay = std::cos(kGroupDegrees * eng::kDegToRad);
    size_t groups = 0;
    for (const Pointer& p : pointers_) {
        size_t g = 0;
        while (g < groups && !(pointers_[g].aircraft == p.aircraft &&
                               pointers_[g].toward.x * p.toward.x + pointers_[g].toward.y * p.toward.y >= sameWay))
            ++g;
        if (g < groups) {
            ++pointers_[g].count;
        } else {
            Pointer& kept = pointers_[groups++];
            kept = p;
            kept.count = 1;
        }
    }
    for (size_t g = 0; g < groups; ++g) {
        const Pointer& p = pointers_[g];
        Vec2 tip = p.tip;
        const Vec2 toward = p.toward;
        const float length = size * (p.aircraft ? 1.6f : 1.0f);
        const float w = textPx * (p.count > 1 ? 5.6f : 4.0f);
        auto labelBox = [&](Vec2 t) { return LabelBox(t, toward, length, size, textPx, w); };
        // Slide inward, off the HUD's bars and buttons, so a marker never hides them.
        for (int step = 0; step < kMaxSlideSteps; ++step) {
            const eng::Rect box = Union(ArrowBox(tip, toward, length, size), labelBox(tip));
            if (!OverHud(box)) break;
            tip -= toward * (kSlideStep * k);
        }
        // Markers left in much the same direction step aside along the edge, alternately one way
        // and the other, so every distance stays readable.
        const bool onLeftOrRight = std::abs(toward.x) * area.height >= std::abs(toward.y) * area.width;
        const Vec2 along = onLeftOrRight ? Vec2(0, 1) : Vec2(1, 0);
        const Vec2 start = tip;
        eng::Rect marker = Union(ArrowBox(tip, toward, length, size), labelBox(tip));
        const float spacing = (onLeftOrRight ? marker.height : marker.width) + 2 * k;
        for (int n = 1; n <= kMaxSpreadSteps && OverPlaced(marker); ++n) {
            const float steps = static_cast<float>((n + 1) / 2) * (n % 2 ? 1.0f : -1.0f);
            tip = start + along * (spacing * steps);
            marker = Union(ArrowBox(tip, toward, length, size), labelBox(tip));
        }
        placed_.push_back(marker);
        const eng::Color color = p.aircraft ? aircraftColor : enemyColor;
        DrawArrow(*gui, tip, toward, size, color);
        if (p.aircraft) DrawArrow(*gui, tip - toward * (size * 0.6f), toward, size, color);
        char label[32];
        const int metres = static_cast<int>(std::round(p.metres));
        const auto written = p.count > 1 ? fmt::format_to_n(label, sizeof label, "{} m +{}", metres, p.count - 1)
                                         : fmt::format_to_n(label, sizeof label, "{} m", metres);
        const std::string_view distance(label, std::min(written.size, sizeof label));
        const eng::Rect box = labelBox(tip);
        gui->DrawRect(box, kOutline);
        gui->DrawText(box, distance, textPx, {1, 1, 1, 0.95f}, eng::TextAnchor::MiddleCenter);
    }
}

// Strict comparisons let boxes that merely touch count as apart.
bool EdgeMarkers::OverPlaced(const eng::Rect& box) const {
    for (const eng::Rect& r : placed_)
        if (box.x < r.x + r.width && r.x < box.x + box.width && box.y < r.y + r.height && r.y < box.y + box.height)
            return true;
    return false;
}

eng::Rect EdgeMarkers::Union(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Bounds the tip and two base corners 0.6 sizes to either side. Tip (100, 100), toward (1, 0),
// length 10 and size 10 give x 90, y 94, width 10, height 12.
eng::Rect EdgeMarkers::ArrowBox(Vec2 tip, Vec2 toward, float length, float size) {
    const Vec2 side(-toward.y, toward.x);
    const Vec2 base = tip - toward * length;
    const Vec2 a = base + side * (size * 0.6f), b = base - side * (size * 0.6f);
    const float x0 = std::min({tip.x, a.x, b.x}), y0 = std::min({tip.y, a.y, b.y});
    const float x1 = std::max({tip.x, a.x, b.x}), y1 = std::max({tip.y, a.y, b.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::Rect EdgeMarkers::LabelBox(Vec2 tip, Vec2 toward, float length, float size, float textPx, float width) {
    const float height = textPx * 1.3f;
    Vec2 c = tip - toward * (length + size * 0.8f + textPx + (width - textPx * 4) * 0.5f * std::abs(toward.x));
    // A slanted arrow's back corners reach out sideways: the label steps back along the arrow
    // until it covers none of them (the text has a floor size, so on a phone it is large
    // beside the arrow).
    const Vec2 side(-toward.y, toward.x);
    const Vec2 base = tip - toward * length;
    const Vec2 corners[] = {base + side * (size * 0.6f), base - side * (size * 0.6f)};
    const float outline = std::max(1.0f, size / 9);
    for (int step = 0; step < kMaxLabelSteps; ++step) {
        bool covers = false;
        for (const Vec2& p : corners)
            covers = covers || (std::abs(p.x - c.x) < width * 0.5f + outline && std::abs(p.y - c.y) < height * 0.5f + outline);
        if (!covers) break;
        c -= toward;
    }
    return {c.x - width * 0.5f, c.y - height * 0.5f, width, height};
}

void EdgeMarkers::CollectHud(Vec2 screenSize) {
    hud_.clear();
    auto* ui = engine().Get<eng::Ui>();
    // Without a UI module the list stays empty and OverHud reports no overlap.
    if (!ui) return;
    const float screenArea = screenSize.x * screenSize.y;
    for (const auto& placed : ui->placed()) {
        const eng::Widget& w = *placed.widget;
        if (w.alpha() * w.renderedAlpha() <= 0) continue;  // a clear fade image covers nothing
        if (placed.rect.width * placed.rect.height > screenArea * kLargestObstacle) continue;  // panels, flashes
        hud_.push_back(placed.rect);
    }
}

bool EdgeMarkers::OverHud(const eng::Rect& box) const {
    for (const eng::Rect& r : hud_)
        if (box.x < r.x + r.width && r.x < box.x + box.width && box.y < r.y + r.height && r.y < box.y + box.height)
            return true;
    return false;
}

void EdgeMarkers::DrawArrow(eng::Gui& gui, Vec2 tip, Vec2 toward, float size, eng::Color color) {
    // An arrowhead with a notched back, its tip at `tip`, on a dark outline so it reads over sky
    // and ground alike. The notch makes two convex halves.
    const Vec2 side(-toward.y, toward.x);
    const Vec2 back = tip - toward * size;
    const Vec2 notch = tip - toward * (size * 0.7f);
    const Vec2 left = back + side * (size * 0.6f), right = back - side * (size * 0.6f);
    const float edge = std::max(1.0f, size / 9);
    const eng::Color none{0, 0, 0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        const eng::Color fill = pass == 0 ? none : color;
        const eng::Color border = pass == 0 ? kOutline : none;
        gui.DrawTriangle(tip, left, notch, fill, border, edge);
        gui.DrawTriangle(tip, notch, right, fill, border, edge);
    }
}
