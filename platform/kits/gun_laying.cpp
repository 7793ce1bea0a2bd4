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

HeadingProbe PlaceHeadingProbe(const Transform& turret, const Transform& gyroBase, Transform& gyro, Transform& hGyro,
                               Vec3 target, Vec3 up, float rate, float dt, bool& aimed) {
    const Transform* frame = gyro.parent();
    // The base's world position from its parent's pose, as its own rebuild would work it out.
    Vec3 base = frame && gyroBase.parent() == frame ? frame->TransformPoint(gyroBase.localPosition())
                                                    : gyroBase.position();
    Vec3 toTarget = target - base;
    float height = Length(toTarget) * std::cos(AngleBetween(up, toTarget) * kDegToRad);
    Vec3 spot = base + up * height;

    Quat facing;
    if (frame) {
        // The steps of SetPosition, LookAt and SetPose in the probe's parent frame, one float
        // operation for another, so the turret turns exactly as it would after a read-back.
        const Vec3 framePosition = frame->position();
        const Quat frameRotation = frame->rotation();
        const Vec3 frameScale = frame->lossyScale();
        const Quat toLocal = glm::inverse(frameRotation);
        const Vec3 localSpot = SafeDivide(toLocal * (spot - framePosition), frameScale);
        const Vec3 look = target - (framePosition + frameRotation * (frameScale * localSpot));
        if (glm::length(look) < 1e-6f) {
            gyro.SetLocalPosition(localSpot);  // the target sits on the probe: it keeps its heading
            facing = gyro.rotation();
        } else {
            gyro.SetLocalPose(localSpot, toLocal * LookRotation(look, up));
            facing = glm::normalize(frameRotation * gyro.localRotation());
        }
        if (hGyro.parent() == frame)
            hGyro.SetLocalPose(SafeDivide(toLocal * (base - framePosition), frameScale), toLocal * facing);
        else
            hGyro.SetPose(base, facing);
    } else {
        gyro.SetPosition(spot);
        gyro.LookAt(target, up);
        facing = gyro.rotation();
        hGyro.SetPose(base, facing);
    }

    HeadingProbe probe;
    probe.forward = facing * kVecForward;
    float remaining = AngleBetween(turret.forward(), probe.forward) * kDegToRad;
    probe.step = rate * dt;
    if (remaining <= probe.step) {
        aimed = true;
        probe.step = remaining;
    }
    return probe;
}

void TurnTowardProbe(Transform& turret, const HeadingProbe& probe, float rate, float dt) {
    float side = AngleBetween(turret.right(), probe.forward);
    if (side == 90) return;
    float turn = (side > 90 ? -probe.step : probe.step) * dt * rate;  // positive turns right
    turret.Rotate(kVecUp, turn * kRadToDeg);
}

}  // namespace eng
