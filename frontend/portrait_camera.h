// PortraitCamera: on a screen taller than wide, moves its camera to a portrait pose and view
// angle (vertical degrees), so what the camera shows off (the tank on its turntable) stands
// whole in the room the portrait layout leaves it; back in landscape the camera returns to
// the pose and angle of the level data. It follows the screen as it turns.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/math.h"

class PortraitCamera : public eng::Behaviour {
public:
    ENG_COMPONENT(PortraitCamera)
    static void Describe(eng::ClassBuilder<PortraitCamera>& c) {
        c.Field("position", &PortraitCamera::position);
        c.Field("rotation", &PortraitCamera::rotation);
        c.Field("fieldOfView", &PortraitCamera::fieldOfView);
    }

    eng::Vec3 position{0};  ///< local, in portrait
    eng::Vec3 rotation{0};  ///< local Euler degrees, in portrait
    float fieldOfView = 60;  ///< vertical degrees, in portrait

    void OnStart() override;
    void OnUpdate() override;

private:
    eng::Vec3 landscapePosition_{0};
    eng::Quat landscapeRotation_{1, 0, 0, 0};
    float landscapeFieldOfView_ = 0;
    int framedPortrait_ = -1;  // the pose in force: -1 none yet, 0 landscape, 1 portrait
};
