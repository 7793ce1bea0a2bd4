// OverturnHint: shows the "Turned over? Press RESET" box only while the player's tank lies
// overturned, that is while its up axis has stayed more than `tiltDegrees` away from the
// world's up for `showAfter` seconds of game time, and hides it once the tank is righted.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class OverturnHint : public eng::Behaviour {
public:
    ENG_COMPONENT(OverturnHint)
    static void Describe(eng::ClassBuilder<OverturnHint>& c) {
        c.Field("warningBox", &OverturnHint::warningBox);
        c.Field("tiltDegrees", &OverturnHint::tiltDegrees);
        c.Field("showAfter", &OverturnHint::showAfter);
    }

    eng::Ref<eng::GameObject> warningBox;  ///< the hint, shown and hidden here
    float tiltDegrees = 70;                ///< tilt from upright past which the tank counts as overturned
    float showAfter = 1;                   ///< seconds it must stay tilted (a hard bump is not a roll-over)

    void OnStart() override;
    void OnUpdate() override;

    bool overturned() const { return tilted_ >= showAfter; }

private:
    eng::Ref<eng::GameObject> tank_;
    float tilted_ = 0;  // seconds tilted past tiltDegrees
};
