// Chase camera: every physics step it places itself behind and above the object tagged
// "Player", keeps kGroundClearance clear of the ground below it, looks at the tank and can lean into
// the tank's turns (angleFollowStrength). The tank's heading is followed through a critically
// damped spring (smoothing seconds); re-activation takes the heading at once again.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class SmoothFollow : public eng::Behaviour {
public:
    ENG_COMPONENT(SmoothFollow)
    static void Describe(eng::ClassBuilder<SmoothFollow>& c) {
        c.Field("target", &SmoothFollow::target);
        c.Field("distance", &SmoothFollow::distance);
        c.Field("height", &SmoothFollow::height);
        c.Field("targetUpOffset", &SmoothFollow::targetUpOffset);
        c.Field("targetForwardOffset", &SmoothFollow::targetForwardOffset);
        c.Field("smoothing", &SmoothFollow::smoothing);
        c.Field("angleFollowStrength", &SmoothFollow::angleFollowStrength);
        c.Field("angle", &SmoothFollow::angle);
        c.Field("targetForward", &SmoothFollow::targetForward);
        c.Field("targetForwardVelocity", &SmoothFollow::targetForwardVelocity);
        c.Field("firstFrame", &SmoothFollow::firstFrame);
    }

    // [SECTION] Fields
    eng::Ref<eng::GameObject> target;       ///< followed object ("Player" from first activation)
    float distance = 6;                     ///< behind the target, units
    float height = 2.5f;                    ///< above the target, units
    float targetUpOffset = 1.25f;           ///< look-at point above the target, units
    float targetForwardOffset = 0;          ///< look-at point ahead of the target, units
    float smoothing = 0.2f;                 ///< seconds to follow the target's heading
    float angleFollowStrength = 0;          ///< share of the turn angle the camera leans by
    float angle = 0;                        ///< signed angle of the last step, degrees
    eng::Vec3 targetForward{0, 0, 1};       ///< smoothed heading of the target
    eng::Vec3 targetForwardVelocity{0};     ///< rate state of the smoothing
    bool firstFrame = true;                 ///< the next step takes the heading without smoothing

    static constexpr float kGroundClearance = 0.8f;  ///< ray length and lift, units

    // [SECTION] Moments
    void OnStart() override;
    void OnEnable() override { firstFrame = true; }
    void OnFixedUpdate() override;

    /// Degrees from a to b about `axis`: atan2(axis · (a × b), a · b) × 57.29578.
    static float AngleSigned(eng::Vec3 a, eng::Vec3 b, eng::Vec3 axis);
};
