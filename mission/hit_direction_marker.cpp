/*
 * Holds a small fixed set of hit slots and turns each occupied one into a mark around the
 * crosshair. OnHitFrom fills or renews a slot, OnUpdate ages it and frees it, and OnGui reads it
 * to draw; a negative age is the sole sign of a free slot. Slots store compass bearings rather
 * than screen directions, so OnGui converts them against the current camera at every draw and the
 * marks turn with the view. ClearRadius and DrawMark build on the same size helpers, which keeps
 * the tested shape in line with the drawn one.
 */
#include "mission/hit_direction_marker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

namespace {

constexpr float kArcHalfDegrees = 18;
constexpr float kHeadHalfDegrees = 9;
constexpr float kBandWidth = 5;    // pixels of an 800 × 480 screen
constexpr float kHeadLength = 13;

/// Screen pixels per pixel of an 800 × 480 screen (as the crosshair grows).
float ScreenScale(eng::Vec2 screen) { return std::sqrt((screen.x / 800.0f) * (screen.y / 480.0f)); }

eng::Color WithAlpha(eng::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

/// The outline's width, the band's outer radius and the arrowhead's tip for a mark at `inner`.
float EdgeOf(float scale) { return std::max(1.0f, 1.5f * scale); }
float OuterOf(float inner, float scale) { return inner + std::max(3.0f, kBandWidth * scale); }
// At scale 1 and an inner radius of 62, the band ends at 67 and the tip at 80.
float TipOf(float inner, float scale) { return OuterOf(inner, scale) + std::max(6.0f, kHeadLength * scale); }

}  // namespace

// [SECTION] Frame

void HitDirectionMarker::OnUpdate() {
    const float dt = time().deltaTime;
    for (Hit& h : hits_) {
        if (h.age < 0) continue;
        h.age += dt;
        if (h.age >= showSeconds) h.age = -1;
    }
}

void HitDirectionMarker::OnGui() {
    if (MainGameInfo::pauseFlag || shownCount() == 0) return;
    eng::Gui* gui = eng::Gui::Of(engine());
    const eng::Camera* view = eng::Camera::main(engine());
    if (!gui || !view) return;
    // A 1600 × 960 screen gives sqrt(2 × 2) = 2, so a radius of 62 becomes 124 pixels.
    const float k = ScreenScale(gui->screenSize());
    const eng::Vec3 forward = view->transform().forward();
    eng::Rect keep{0, 0, 0, 0};
    const eng::Ui* ui = engine().Get<eng::Ui>();
    const eng::GameObject* label = keepClearOf.get();
    // `keep` holds a usable rectangle only when this is true; otherwise the plain radius is used.
    const bool keeping = ui && label && label->activeInHierarchy() && ui->ScreenRectOf(*label, keep);
    const eng::Vec2 centre = MainGameInfo::crossHair_Pos;
    for (int i = 0; i < kMaxShown; ++i)
        if (float alpha = Opacity(i); alpha > 0) {
            const eng::Vec2 d = ScreenDirection(Bearing(i), forward);
            const float inner = keeping ? ClearRadius(centre, d, radius * k, k, keep) : radius * k;
            DrawMark(centre, d, inner, k, alpha);
        }
}

// Moves the mark outwards a pixel at a time until its sampled points leave the enlarged rectangle.
// The search stops after 400 steps, so the result never exceeds `inner` + 400.
float HitDirectionMarker::ClearRadius(eng::Vec2 centre, eng::Vec2 d, float inner, float scale, const eng::Rect& keep) {
    constexpr float kGap = 2;       // screen pixels left between
    constexpr int kSamples = 9;     // points along the band
    constexpr int kMaxSteps = 400;  // steps of a pixel outwards
    const eng::Rect area{keep.x - kGap, keep.y - kGap, keep.width + 2 * kGap, keep.height + 2 * kGap};
    // With y down, this is `d` turned clockwise: up (0, -1) gives right (1, 0).
    const eng::Vec2 side(-d.y, d.x);
    auto at = [&](float degrees, float distance) {
        const float a = degrees * eng::kDegToRad;
        return centre + (d * std::cos(a) + side * std::sin(a)) * distance;
    };
    auto covers = [&](float r) {
        const float edge = EdgeOf(scale), outer = OuterOf(r, scale) + edge;
        // The outline runs `edge` pixels past each end of the band, which is edge / r radians: 1.5
        // at radius 62 adds about 1.4 degrees to the 18.
        const float reach = kArcHalfDegrees + edge / r * eng::kRadToDeg;
        for (int i = 0; i < kSamples; ++i) {
            const float degrees = -reach + 2 * reach * static_cast<float>(i) / (kSamples - 1);
            if (area.Contains(at(degrees, r - edge)) || area.Contains(at(degrees, outer))) return true;
        }
        return area.Contains(at(0, TipOf(r, scale) + edge));
    };
    float r = inner;
    for (int step = 0; step < kMaxSteps && covers(r); ++step) r += 1;
    return r;
}

// [SECTION] Operations

void HitDirectionMarker::OnHitFrom(float degrees) {
    // A NaN or infinite bearing would otherwise be stored and spoil the mark's coordinates.
    if (!std::isfinite(degrees)) return;
    Hit* slot = nullptr;
    for (Hit& h : hits_)  // the same side again: renew that mark
        if (h.age >= 0 && std::fabs(eng::DeltaAngle(h.bearing, degrees)) < kSameSideDegrees) slot = &h;
    if (!slot) {  // else a free slot, else the oldest mark
        slot = &hits_[0];
        for (Hit& h : hits_) {
            if (h.age < 0) {
                slot = &h;
                break;
            }
            // Reached only while no free slot has been found, so ages 0.5, 1.8, 1.2 and 0.3 give
            // up the second slot.
            if (h.age > slot->age) slot = &h;
        }
    }
    slot->bearing = degrees;
    slot->age = 0;
}

eng::Vec2 HitDirectionMarker::ScreenDirection(float degrees, eng::Vec3 viewForward) {
    // A view straight up or down has no heading and counts as facing +z. Passing x before z makes
    // yaw 0 along +z and 90 along +x, matching the bearings.
    const float viewYaw = (viewForward.x == 0 && viewForward.z == 0)
                              ? 0.0f
                              : std::atan2(viewForward.x, viewForward.z) * eng::kRadToDeg;
    const float relative = eng::DeltaAngle(viewYaw, degrees) * eng::kDegToRad;  // 0 ahead, + to the right
    // Facing +z, bearing 90 gives (1, 0), right, and 180 gives (0, 1), down.
    return {std::sin(relative), -std::cos(relative)};
}

int HitDirectionMarker::shownCount() const {
    return static_cast<int>(std::count_if(hits_.begin(), hits_.end(), [](const Hit& h) { return h.age >= 0; }));
}

float HitDirectionMarker::Opacity(int i) const {
    const Hit& h = hits_[static_cast<size_t>(i)];
    if (h.age < 0) return 0;
    const float left = showSeconds - h.age;
    // With the defaults, age 1.7 leaves 0.5 s and opacity 0.5. A fade time of zero or less skips
    // the division and keeps the mark opaque until its slot is freed.
    return fadeSeconds > 0 ? std::clamp(left / fadeSeconds, 0.0f, 1.0f) : 1.0f;
}

// [SECTION] Drawing

void HitDirectionMarker::DrawMark(eng::Vec2 centre, eng::Vec2 d, float inner, float scale, float alpha) {
    // Relies on OnGui having returned early when there is no Gui.
    eng::Gui& gui = *eng::Gui::Of(engine());
    const eng::Vec2 side(-d.y, d.x);  // across the direction
    const float outer = OuterOf(inner, scale);
    const float tip = TipOf(inner, scale);
    const float edge = EdgeOf(scale);
    auto at = [&](float degrees, float distance) {
        const float a = degrees * eng::kDegToRad;
        return centre + (d * std::cos(a) + side * std::sin(a)) * distance;
    };
    // A curved band across the direction with an arrowhead beyond its middle pointing outwards;
    // the outlines go down first so the band and the head join without a seam.
    const float heading = std::atan2(d.y, d.x), half = kArcHalfDegrees * eng::kDegToRad;
    const float band = outer - inner, middle = (inner + outer) * 0.5f;
    const eng::Color none{0, 0, 0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        const bool outline = pass == 0;
        const eng::Color fill = outline ? none : WithAlpha(color, alpha);
        const eng::Color border = outline ? WithAlpha(outlineColor, alpha) : none;
        if (outline) gui.DrawArc(centre, middle, heading - half - edge / middle, heading + half + edge / middle,
                                 band + 2 * edge, border);
        else gui.DrawArc(centre, middle, heading - half, heading + half, band, fill);
        // The head's base sits one pixel inside the band's outer radius, so the two shapes
        // overlap.
        gui.DrawTriangle(at(-kHeadHalfDegrees, outer - 1), at(kHeadHalfDegrees, outer - 1), at(0, tip), fill, border,
                         edge);
    }
}
