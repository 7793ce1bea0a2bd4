// Gun laying for turrets: the stepwise pitch of a barrel and the heading probe of a turret,
// shared by every turret that follows an aim point one frame at a time.
//
// Pitch: the wanted angle between the turret's up axis and the line to the target is clamped
// to a window; the barrel turns about its own x axis by at most `rate` × dt radians of the
// remaining error per frame, scaled once more by rate × dt × `stepFactor`.
// Heading: a probe object is put on the turret's vertical axis at the target's height and
// turned to look at the target, so its forward is the level direction to the target; the
// turret then turns about its own y axis toward the probe. The probe's pose is worked out in
// its parent's frame and written as a local pose, with the same float steps a world-pose set
// and read-back would take, so no world transform is rebuilt for it.
// Both steps scale with dt twice and take "aimed" as "within one step", so a long frame would
// overshoot and count a turret far off its target as aimed: callers lay the gun in sub-steps
// of about `kLayingStep` (LayingSteps), which keeps every frame length to the 60 fps motion.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace eng {

struct PitchWindow {
    float minDegrees = 70;   ///< from the turret's up axis (20° above level)
    float maxDegrees = 100;  ///< (10° below level)
    float stepFactor = 0.5f;
};

inline constexpr float kLayingStep = 1.0f / 60.0f;  ///< longest sub-step of gun laying, seconds

/// Sub-steps of about kLayingStep (at least one) that make up a frame of `dt` seconds; frames
/// up to 1.5 × kLayingStep stay one step, as they always were.
inline int LayingSteps(float dt) { return std::max(1, static_cast<int>(std::lround(dt / kLayingStep))); }

/// Turns `barrel` one frame toward `target`; true when the remaining error fits in one step.
bool StepBarrelPitch(const Transform& turret, Transform& barrel, const Transform& muzzle, Vec3 target, Vec3 up,
                     float rate, float dt, const PitchWindow& window = {});

struct HeadingProbe {
    float step = 0;   ///< heading step of this frame, radians
    Vec3 forward{0};  ///< the probe's world forward: the level direction to the target
};

/// Places the heading probe `gyro` (and `hGyro` at the base with its rotation) for `target`;
/// `aimed` is set when this step finishes the turn.
HeadingProbe PlaceHeadingProbe(const Transform& turret, const Transform& gyroBase, Transform& gyro, Transform& hGyro,
                               Vec3 target, Vec3 up, float rate, float dt, bool& aimed);

/// Turns the turret about its own y axis by `step` × dt × `rate` radians toward the probe's
/// forward (to the left when the probe points more than 90° from the turret's right).
void TurnTowardProbe(Transform& turret, const HeadingProbe& probe, float rate, float dt);

}  // namespace eng
