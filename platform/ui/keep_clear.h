// KeepClear: keeps a card off widgets that another part of the program puts on the screen over
// it (the ad network's banners). Each frame it moves its object, by its RectLayout's position,
// the least distance that takes its rectangle (plus `gap`) off every active widget below the
// object named `avoid`, staying inside its canvas's area; where no such place exists, or
// nothing is in the way, it stays where its layout puts it.
//
//   {"type": "KeepClear", "avoid": "AdBanners"}
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

namespace eng {

class KeepClear : public Behaviour {
public:
    ENG_COMPONENT(KeepClear)
    static void Describe(ClassBuilder<KeepClear>& c) {
        c.Field("avoid", &KeepClear::avoid);
        c.Field("gap", &KeepClear::gap);
    }

    std::string avoid;  ///< path of the object whose active widgets are kept clear of
    float gap = 4;      ///< screen pixels left between

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Restore();
    bool based_ = false;
    Vec2 basePosition_{0}, basePortraitPosition_{0};
};

}  // namespace eng
