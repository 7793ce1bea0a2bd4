/*
 * Finds the enemy closest in angle to the crosshair ray each frame and adds a small turn to the
 * orbit camera's yaw and pitch. OnUpdate picks the level, publishes the flag and searches; Step
 * turns the winning angular error into this frame's share. Only the angles of CameraMove change
 * here: its late update clamps the pitch and builds the pose from them.
 */
#include "tank/aim_assist.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using eng::Vec2;
using eng::Vec3;
using GlobalInfo::MainGameInfo;

namespace {

constexpr float kDegrees = 57.2957795f;

/// Heading (degrees, clockwise from +z) and elevation (degrees up) of a direction.
Vec2 HeadingAndElevation(Vec3 d) {
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, flat) * kDegrees};
}

float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

}  // namespace

void AimAssist::OnUpdate() {
    const eng::PreferencesStore* store = SavedStore(engine());
    const eng::Input* input = engine().Get<eng::Input>();
    const AimAssistLevel level =
        store ? EffectiveAimAssist(*store, input && input->fingerPresent()) : AimAssistLevel::Off;
    // Written before the early returns, so the flag follows the saved level even during a pause.
    MainGameInfo::autoAim = level != AimAssistLevel::Off;
    if (!MainGameInfo::autoAim || MainGameInfo::pauseFlag || !orbitCamera) return;
    eng::Camera* cam = eng::Camera::main(engine());
    if (!cam) return;
    const float dt = time().deltaTime;
    if (dt <= 0) return;
    const Pull& pull = level == AimAssistLevel::High ? kHigh : kLow;

    const float height = static_cast<float>(eng::ScreenHeight(engine()));
    const eng::Ray ray = cam->ScreenPointToRay({MainGameInfo::crossHair_Pos.x, height - MainGameInfo::crossHair_Pos.y, 0});
    const Vec2 aim = HeadingAndElevation(ray.direction);

    found_.clear();
    for (std::string_view tag : {Tags::EnemyTank, Tags::RPG, Tags::Bunker, Tags::Aircraft})
        engine().FindAllWithTag(tag, found_);
    // Starting from the cone lets one comparison do the cone test and the search: with 5, an enemy
    // 4 degrees off is taken and one 6 off is not.
    float best = pull.cone;
    Vec2 bestError(0);
    bool any = false;
    for (eng::GameObject* enemy : found_) {
        if (!enemy->activeInHierarchy() || enemy->destroyRequested()) continue;
        const Vec3 to = enemy->transform().position() + Vec3(0, kAimHeight, 0) - ray.origin;
        const float distance = eng::Length(to);
        if (distance < 1 || distance > range) continue;
        const float off = eng::AngleBetween(ray.direction, to / distance);
        if (off >= best) continue;
        const Vec2 there = HeadingAndElevation(to);
        best = off;
        // A heading of -179 seen from an aim of 179 differs by -358, which wraps to 2, the short
        // way round.
        bestError = {WrapDegrees(there.x - aim.x), there.y - aim.y};
        any = true;
    }
    if (!any) return;
    const Vec2 step = Step(bestError, pull, dt);
    orbitCamera->x += step.x;
    orbitCamera->y -= step.y;  // the camera's pitch grows downward
}

Vec2 AimAssist::Step(Vec2 error, const Pull& pull, float dt) {
    const float size = std::sqrt(error.x * error.x + error.y * error.y);
    if (size <= 1e-4f || size >= pull.cone) return Vec2(0);
    // With kHigh, an error of 8 degrees and dt 0.02, the share gives 0.48 and the speed limit
    // 0.28, so the turn is 0.28.
    const float turn = std::min({size * std::min(1.0f, pull.share * dt), pull.maxSpeed * dt, size});
    return error * (turn / size);
}
