// CameraShake: shakes the camera it sits on for a moment when the player's tank is hit (or fires).
//
// Shake(amount) adds to a "trauma" level kept between 0 and 1; it falls by `decayPerSecond`
// each second of frame time, so a full shake is over within 1 / decayPerSecond seconds. While
// it is above 0 the late frame tick moves and tilts the camera by up to `maxOffset` units and
// `maxAngle` degrees times trauma squared (a light hit barely moves it, a heavy one jolts it),
// in a wobble of sines at about `frequency` Hz. The shake is laid over whatever pose the camera
// rig gave it this frame and taken off again at the end of the frame, so the rig, the aim and
// the turret never see it. It should come after the rig's component on the object.
// Nothing happens in runs that draw nothing (headless without a GPU) or while the clock stands
// still (pause, end panels).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

class CameraShake : public eng::Behaviour {
public:
    ENG_COMPONENT(CameraShake)
    static void Describe(eng::ClassBuilder<CameraShake>& c) {
        c.Field("maxOffset", &CameraShake::maxOffset);
        c.Field("maxAngle", &CameraShake::maxAngle);
        c.Field("decayPerSecond", &CameraShake::decayPerSecond);
        c.Field("frequency", &CameraShake::frequency);
        c.Receiver("Shake", &CameraShake::Shake);
    }

    // [SECTION] Fields
    float maxOffset = 0.18f;      ///< units the camera moves at full trauma
    float maxAngle = 1.6f;        ///< degrees it tilts at full trauma
    float decayPerSecond = 1.6f;  ///< trauma lost per second
    float frequency = 14;         ///< Hz of the wobble

    // [SECTION] Moments
    void OnStart() override;
    void OnEnable() override;
    void OnLateUpdate() override;

    // [SECTION] Operations
    /// Adds `amount` (0..1 counts; more is clamped) to the trauma.
    void Shake(float amount);
    float trauma() const { return trauma_; }
    /// The camera's displacement applied this frame (units, in the camera's axes); 0 when still.
    eng::Vec3 appliedOffset() const { return offset_; }

private:
    eng::Routine TakeOffAtEndOfFrame();

    bool presentation_ = true;  // false headless without a GPU
    float trauma_ = 0;
    float clock_ = 0;           // seconds of shaking, for the wobble's phase
    eng::Vec3 offset_{0};
    bool applied_ = false;
    eng::Vec3 basePosition_{0}, shakenPosition_{0};
    eng::Quat baseRotation_{eng::QuatIdentity()}, shakenRotation_{eng::QuatIdentity()};
};
