// Crosshair: draws the aiming mark at MainGameInfo::crossHair_Pos in the GUI pass, green
// while the turret has an enemy locked (aimReady) and white otherwise.
#pragma once

#include "platform/core/behaviour.h"

class Crosshair : public eng::Behaviour {
public:
    ENG_COMPONENT(Crosshair)
    static void Describe(eng::ClassBuilder<Crosshair>& c) {
        c.Field("size", &Crosshair::size);
        c.Field("thickness", &Crosshair::thickness);
        c.Field("gap", &Crosshair::gap);
        c.Field("color", &Crosshair::color);
        c.Field("lockedColor", &Crosshair::lockedColor);
    }

    float size = 18;       ///< pixels from the centre to the end of each arm
    float thickness = 2;   ///< pixels
    float gap = 5;         ///< pixels left open around the centre
    eng::Color color{1, 1, 1, 0.9f};
    eng::Color lockedColor{0.3f, 1, 0.3f, 1};

    void OnGui() override;
};
