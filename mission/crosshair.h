// Crosshair: keeps MainGameInfo::crossHair_Pos at its place on the screen (centred across, a
// share of the height down from the top, so it sits alike on every screen) and draws the
// aiming mark there in the GUI pass, green while the turret has an enemy locked (aimReady)
// and white otherwise. With `playHud` set, every mark drawn over the world in the GUI pass
// (this one, enemy markers, enemy health bars) shows only while that panel does. Its size is in pixels of an 800 × 480 screen and grows with the screen.
// It lies in the GUI's top layer, over the health bars, and has a dark rim.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class Crosshair : public eng::Behaviour {
public:
    ENG_COMPONENT(Crosshair)
    static void Describe(eng::ClassBuilder<Crosshair>& c) {
        c.Field("size", &Crosshair::size);
        c.Field("thickness", &Crosshair::thickness);
        c.Field("gap", &Crosshair::gap);
        c.Field("color", &Crosshair::color);
        c.Field("lockedColor", &Crosshair::lockedColor);
        c.Field("outlineAlpha", &Crosshair::outlineAlpha);
        c.Field("fromTop", &Crosshair::fromTop);
        c.Field("playHud", &Crosshair::playHud);
    }

    float size = 18;       ///< pixels from the centre to the end of each arm
    float thickness = 2;   ///< pixels
    float gap = 5;         ///< pixels left open around the centre
    eng::Color color{1, 1, 1, 0.9f};
    eng::Color lockedColor{0.3f, 1, 0.3f, 1};
    float outlineAlpha = 0.7f;  ///< of the dark rim round each arm
    float fromTop = -1;    ///< share of the safe area's height from its top; negative: leave crossHair_Pos alone

    eng::Ref<eng::GameObject> playHud;  ///< world marks (this one, enemy markers and health bars) show only with it

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
};
