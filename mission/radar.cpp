/*
 * Draws the radar as small squares: OnUpdate looks up the mission controller, and Draw reads the
 * tank, the enemies and the selected mission afresh on each call. Place does the geometry, turning
 * a world offset into a share of the radius, which Draw then scales to pixels. Draw gives up in
 * stages, so a missing tank leaves the backdrop and ring, and a missing enemy container still
 * leaves the player's marks.
 */
#include "mission/radar.h"

#include <cmath>

#include "mission/event_handler.h"
#include "platform/core/engine.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

using GlobalInfo::MainGameInfo;

namespace {

constexpr int kRingDots = 40;
constexpr int kHeadingDots = 6;

eng::Color Faded(eng::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

void Dot(eng::Gui& gui, eng::Vec2 at, float size, eng::Color color) {
    gui.DrawRect({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, color);
}

}  // namespace

// With a range of 100, an offset of (30, 40) is 50 away, so it lands at (0.3, -0.4). A point
// exactly at the range does not count as on the rim; a range of 0 or less puts every point there.
eng::Vec2 Radar::Place(eng::Vec2 offset, float radarRange, bool& onRim) {
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    const float share = radarRange > 0 ? distance / radarRange : 2;
    onRim = share > 1;
    const float shown = onRim ? 1 : share;
    // No direction exists at zero distance, and the division below would fail.
    if (distance <= 0) return eng::Vec2(0);
    return {offset.x / distance * shown, -offset.y / distance * shown};
}

void Radar::OnUpdate() {
    Widget::OnUpdate();
    if (!mission_) mission_ = engine().FindObjectOfType<EventHandler>();
}

void Radar::Draw(eng::Gui& gui, const eng::Rect& rect, float scale) const {
    const float alpha = drawColor().a;
    if (alpha <= 0) return;
    const float radius = std::min(rect.width, rect.height) * 0.5f;
    const eng::Vec2 middle = rect.center();
    gui.DrawRect(rect, Faded(backColor, alpha));
    // 40 dots stand 9 degrees apart, pulled in by their own size to stay inside the rect.
    for (int i = 0; i < kRingDots; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRingDots;
        Dot(gui, middle + eng::Vec2(std::cos(a), std::sin(a)) * (radius - 2 * scale), 2 * scale, Faded(ringColor, alpha));
    }

    EventHandler* mission = mission_.get();
    eng::GameObject* tank = mission ? mission->MainPlayer() : nullptr;
    if (!tank) return;
    const eng::Vec3 at = tank->transform().position();
    const eng::Vec3 ahead = tank->transform().forward();
    const float flat = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    // A hull pointing almost straight up or down has no usable heading on the map, so the line is
    // left out.
    if (flat > 1e-3f)
        for (int i = 1; i <= kHeadingDots; ++i) {
            const float share = 0.07f * static_cast<float>(i);
            Dot(gui, middle + eng::Vec2(ahead.x / flat, -ahead.z / flat) * (radius * share), 3 * scale,
                Faded(playerColor, alpha));
        }
    Dot(gui, middle, 5 * scale, Faded(playerColor, alpha));

    const int32_t index = MainGameInfo::currentMission;
    if (index < 0 || static_cast<size_t>(index) >= mission->mission_Levels.size()) return;
    eng::GameObject* enemies = mission->mission_Levels[static_cast<size_t>(index)].get();
    if (!enemies) return;
    const float inner = radius - 5 * scale;
    for (auto& enemy : enemies->children()) {
        // An enemy already asked to be destroyed can still be among the children.
        if (!enemy->activeInHierarchy() || enemy->destroyRequested()) continue;
        const eng::Vec3 e = enemy->transform().position();
        bool onRim = false;
        const eng::Vec2 place = Place({e.x - at.x, e.z - at.z}, range, onRim);
        const bool aircraft = enemy->CompareTag(Tags::Aircraft);
        const float size = (aircraft ? 6.0f : 4.5f) * (onRim ? 0.7f : 1.0f) * scale;
        Dot(gui, middle + place * inner, size, Faded(aircraft ? aircraftColor : enemyColor, alpha * (onRim ? 0.7f : 1.0f)));
    }
}
