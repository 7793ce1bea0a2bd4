#include "tank/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

/// A wobble in -1..1 at about `hz`: two sines at unrelated rates, so it never looks periodic.
float Wobble(float t, float hz, float phase) {
    return 0.6f * std::sin(kTwoPi * hz * t + phase) + 0.4f * std::sin(kTwoPi * hz * 1.73f * t + 2.1f * phase);
}

}  // namespace

void CameraShake::OnStart() {
    // Only a player sees the camera shake: runs that draw nothing skip it.
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    presentation_ = !render || render->hasGpu();
}

void CameraShake::OnEnable() {
    applied_ = false;
    StartRoutine(TakeOffAtEndOfFrame());
}

void CameraShake::Shake(float amount) {
    if (!(amount > 0)) return;  // also refuses NaN
    trauma_ = std::min(1.0f, trauma_ + amount);
}

void CameraShake::OnLateUpdate() {
    const float dt = time().deltaTime;
    offset_ = eng::Vec3(0);
    if (!presentation_ || dt <= 0 || trauma_ <= 0) return;
    trauma_ = std::max(0.0f, trauma_ - decayPerSecond * dt);
    clock_ += dt;
    const float s = trauma_ * trauma_;
    if (s <= 0) return;

    eng::Transform& t = transform();
    basePosition_ = t.position();
    baseRotation_ = t.rotation();
    offset_ = eng::Vec3(Wobble(clock_, frequency, 0.0f), Wobble(clock_, frequency, 1.3f), 0) * (maxOffset * s);
    const float pitch = Wobble(clock_, frequency, 2.6f) * maxAngle * s;
    const float yaw = Wobble(clock_, frequency, 3.9f) * maxAngle * 0.5f * s;
    const float roll = Wobble(clock_, frequency * 0.7f, 5.2f) * maxAngle * s;
    shakenPosition_ = basePosition_ + baseRotation_ * offset_;
    shakenRotation_ = baseRotation_ * eng::Euler(pitch, yaw, roll);
    t.SetPose(shakenPosition_, shakenRotation_);
    applied_ = true;
}

eng::Routine CameraShake::TakeOffAtEndOfFrame() {
    for (;;) {
        co_await eng::EndOfFrame();
        if (!applied_) continue;
        applied_ = false;
        // Something else placed the camera after the shake: its pose stands.
        eng::Transform& t = transform();
        if (eng::Distance(t.position(), shakenPosition_) > 1e-4f) continue;
        t.SetPose(basePosition_, baseRotation_);
    }
}
