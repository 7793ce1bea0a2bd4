// DriveHint: the driving hint of the play HUD in the words of the controls in hand: the
// keyboard's while the last input was a key or the mouse, the touch screen's once the last
// input was a finger on the screen (the stick lies under the left thumb).
//
//   {"type": "DriveHint", "label": "Canvas/DrivoGamePly/DriveHint#Label"}
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"

class DriveHint : public eng::Behaviour {
public:
    ENG_COMPONENT(DriveHint)
    static void Describe(eng::ClassBuilder<DriveHint>& c) {
        c.Field("label", &DriveHint::label);
        c.Field("keyboardText", &DriveHint::keyboardText);
        c.Field("touchText", &DriveHint::touchText);
    }

    eng::Ref<eng::Label> label;
    std::string keyboardText = "Drive: W A S D / arrows";
    std::string touchText = "Drive: stick on the left";

    void OnEnable() override;
    void OnUpdate() override;
    bool touchWording() const { return touch_; }

private:
    void Show();
    bool touch_ = false;
};
