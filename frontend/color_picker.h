// ColorPicker: the garage's colour buttons. SetColor(id) saves colour `id` for the vehicle being
// customised (key "CarColor" followed by the saved "CarID") and paints the tank tagged "Player"
// through its ColorLoader with entry `id` of `Colors`.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

class ColorPicker : public eng::Behaviour {
public:
    ENG_COMPONENT(ColorPicker)
    static void Describe(eng::ClassBuilder<ColorPicker>& c) {
        c.Field("Colors", &ColorPicker::Colors);
        c.Receiver("SetColor", &ColorPicker::SetColor);
    }

    std::vector<eng::Color> Colors;  ///< by colour number

    void SetColor(int32_t id);
};
