// EdgeMarkers: an arrow at the edge of the safe area for every enemy of the selected mission's
// container that is off the screen (or behind the camera), pointing the way to turn, with its
// distance in metres beside it (enemies of a kind in much the same direction share the
// nearest's arrow, "+n" counting the others), slid inward off the HUD's bars and buttons. Aircraft (tagged "Aircraft") get a double arrow, so the kind
// reads without colour; ground enemies a single one. Drawn in the GUI pass, so like every world
// mark it shows only while the play HUD does (Crosshair's `playHud`), and never while the game
// is frozen; headless, with nothing drawn or recorded, it does nothing. Sizes are pixels of an
// 800 × 480 screen and grow with the screen.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "platform/ui/rect.h"

class EventHandler;
namespace eng {
class Gui;
}

class EdgeMarkers : public eng::Behaviour {
public:
    ENG_COMPONENT(EdgeMarkers)
    static void Describe(eng::ClassBuilder<EdgeMarkers>& c) {
        c.Field("arrowSize", &EdgeMarkers::arrowSize);
        c.Field("margin", &EdgeMarkers::margin);
        c.Field("enemyColor", &EdgeMarkers::enemyColor);
        c.Field("aircraftColor", &EdgeMarkers::aircraftColor);
    }

    float arrowSize = 14;  ///< pixels from the arrow's tip to its base
    float margin = 6;      ///< pixels between the arrow's tip and the safe area's edge
    eng::Color enemyColor{1.0f, 0.3f, 0.22f, 0.95f};
    eng::Color aircraftColor{1.0f, 0.7f, 0.15f, 0.95f};

    void OnGui() override;

    /// Where the marker of a point seen at `screen` (GUI pixels from the top-left, z the depth
    /// in front of the camera, negative behind it) goes: false when the point is on screen
    /// inside `area`; otherwise `tip` on the border of `area` shrunk by `inset`, and `toward` the
    /// unit direction from the area's middle to the point (away from it when behind the camera).
    static bool Place(eng::Vec3 screen, const eng::Rect& area, float inset, eng::Vec2& tip, eng::Vec2& toward);
    /// The distance label's box, `width` × 1.3 `textPx`, behind an arrow of `length` and
    /// `size` with its tip at `tip` pointing `toward`, clear of the arrow.
    static eng::Rect LabelBox(eng::Vec2 tip, eng::Vec2 toward, float length, float size, float textPx, float width);

private:
    static constexpr int kMaxSlideSteps = 80;       ///< at most this many steps inward
    static constexpr float kSlideStep = 3;          ///< pixels of an 800 × 480 screen per step
    static constexpr float kLargestObstacle = 0.2f;  ///< share of the screen above which a widget is a backdrop
    static constexpr int kMaxSpreadSteps = 8;       ///< tries to step a marker aside from earlier ones
    static constexpr float kGroupDegrees = 20;      ///< enemies closer in direction than this share an arrow
    static constexpr int kMaxLabelSteps = 64;       ///< pixels a label steps back to clear its arrow

    struct Pointer {
        eng::Vec2 tip, toward;
        float metres = 0;
        bool aircraft = false;
        int count = 1;  ///< enemies this arrow stands for (after grouping)
    };

    static eng::Rect Union(const eng::Rect& a, const eng::Rect& b);
    static eng::Rect ArrowBox(eng::Vec2 tip, eng::Vec2 toward, float length, float size);
    void CollectHud(eng::Vec2 screenSize);
    bool OverHud(const eng::Rect& box) const;
    bool OverPlaced(const eng::Rect& box) const;
    static void DrawArrow(eng::Gui& gui, eng::Vec2 tip, eng::Vec2 toward, float size, eng::Color color);

    eng::Ref<EventHandler> mission_;
    std::vector<eng::Rect> hud_;     // the HUD's widgets this frame, reused
    std::vector<eng::Rect> placed_;  // the markers drawn so far this frame, reused
    std::vector<Pointer> pointers_;  // the off-screen enemies this frame, nearest first, reused
};
