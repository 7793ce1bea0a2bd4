/*
 * Moves a turret's barrel and body toward an aim point by small steps. Pitch takes one call, while
 * heading takes two: PlaceHeadingProbe poses the probe and returns a step, and TurnTowardProbe
 * then applies that step using the probe's forward. Run the other way round, the turret would
 * follow the previous pose.
 */
#include "platform/kits/gun_laying.h"

#include <cmath>

namespace eng {

bool StepBarrelPitch(const Transform& turret, Transform& barrel, const Transform& muzzle, Vec3 target, Vec3 up,
                     float rate, float dt, const PitchWindow& window) {
    Vec3 toTarget = Normalized(target - turret.position());
    float want = Clamp(AngleBetween(up, toTarget), window.minDegrees, window.maxDegrees);
    float have = AngleBetween(up, muzzle.forward());
    float error = (want - have) * kDegToRad;
    float limit = rate * dt;
    bool aimed = std::abs(error) <= limit;
    // Keeps the sign and caps the size: an error of -0.2 with a limit of 0.03 becomes -0.03.
    if (!aimed) error = std::copysign(limit, error);
    // A positive turn about x lowers the muzzle, away from the turret's up axis.
    barrel.Rotate(kVecRight, error * dt * rate * window.stepFactor * kRadToDeg);
    return aimed;
}

float PlaceHeadingProbe(const Transform& turret, const Transform& gyroBase, Transform& gyro, Transform& hGyro,
                        Vec3 target, Vec3 up, float rate, float dt, bool& aimed) {
    Vec3 base = gyroBase.position();
    Vec3 toTarget = target - base;
    // Projects the line onto up: a target 10 units away at 60° from up gives a height of 5.
    float height = Length(toTarget) * std::cos(AngleBetween(up, toTarget) * kDegToRad);
    gyro.SetPosition(base + up * height);
    gyro.LookAt(target, up);
    hGyro.SetPose(base, gyro.rotation());

    float remaining = AngleBetween(turret.forward(), gyro.forward()) * kDegToRad;
    float step = rate * dt;
    if (remaining <= step) {
        aimed = true;
        step = remaining;
    }
    return step;
}

void TurnTowardProbe(Transform& turret, const Transform& gyro, float step, float rate, float dt) {
    float side = AngleBetween(turret.right(), gyro.forward());
    if (side == 90) return;
    float turn = (side > 90 ? -step : step) * dt * rate;  // positive turns right
    turret.Rotate(kVecUp, turn * kRadToDeg);
}

}  // namespace eng
