// GuiScale: on first activation, rescales the screen elements (ScreenImage, ScreenText) on its
// object and below from an 800 × 480 layout to the real screen. Font sizes follow the
// horizontal factor only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"

namespace eng {
class ScreenImage;
class ScreenText;
}  // namespace eng

class GuiScale : public eng::Behaviour {
public:
    ENG_COMPONENT(GuiScale)

    void OnStart() override;

private:
    int32_t idx = 0;    ///< unused
    int32_t fsize = 0;  ///< the last font size computed
};
