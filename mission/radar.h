// Radar: a north-up map of the field around the player's tank, on the play HUD.
//
// The player sits in the middle with a line along the hull's heading; every enemy left in the
// selected mission's container is a dot (aircraft, tagged "Aircraft", in their own colour and
// larger). Enemies farther than `range` sit on the rim, smaller, in the direction to look for
// them. A dotted ring marks the range. It draws only squares, so it needs no textures.
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

class EventHandler;

class Radar : public eng::Widget {
public:
    ENG_COMPONENT(Radar)
    static void Describe(eng::ClassBuilder<Radar>& c) {
        Widget::Describe(c);
        c.Field("range", &Radar::range);
        c.Field("backColor", &Radar::backColor);
        c.Field("ringColor", &Radar::ringColor);
        c.Field("playerColor", &Radar::playerColor);
        c.Field("enemyColor", &Radar::enemyColor);
        c.Field("aircraftColor", &Radar::aircraftColor);
    }

    Radar() { raycastTarget = false; }

    float range = 120;  ///< metres from the middle to the rim
    eng::Color backColor{0.05f, 0.08f, 0.05f, 0.55f};
    eng::Color ringColor{0.55f, 0.85f, 0.55f, 0.6f};
    eng::Color playerColor{0.95f, 0.95f, 0.8f, 1};
    eng::Color enemyColor{0.95f, 0.2f, 0.15f, 1};
    eng::Color aircraftColor{1.0f, 0.65f, 0.1f, 1};

    void OnUpdate() override;  ///< finds the mission controller once
    void Draw(eng::Gui& gui, const eng::Rect& rect, float scale) const override;

    /// Where a point `offset` metres east (x) and north (y) of the player lands, as a share of
    /// the radius from the middle (screen y grows downward); beyond the range it is put on the
    /// rim. `onRim` tells which.
    static eng::Vec2 Place(eng::Vec2 offset, float range, bool& onRim);

private:
    eng::Ref<EventHandler> mission_;
};
