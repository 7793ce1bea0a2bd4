/*
 * Keeps the orbit's yaw and pitch in `x` and `y`, which every input adds to, and rebuilds the
 * camera's whole pose from them in each late update. The start routine seeds both from the current
 * pose, then looks up the target after a delay; without a target, a camera or `canDrag` a frame
 * changes nothing. Zoom and turning come before the pitch limit and the screen fit, so the pose
 * already shows this frame's input.
 */
#include "tank/camera_move.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "state/protocol.h"

using eng::Vec2;
using eng::Vec3;

float CameraMove::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// [SECTION] Start routine

void CameraMove::OnStart() { StartRoutine(StartUp()); }

eng::Routine CameraMove::StartUp() {
    Vec3 euler = transform().eulerAngles();
    x = euler.y;
    y = euler.x;
    if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) body->SetFreezeRotation(true);
    co_await eng::WaitSeconds(kStartDelay);
    if (!isGarage) {
        eng::GameObject* player = engine().FindWithTag(Tags::Player);
        target = player;
    }
    // Replaces the yaw read from the transform, and any turn made during the delay; the pitch is
    // kept.
    x = newXValue;
}

// [SECTION] Dragging

Vec2 CameraMove::DragOf(const eng::Touch& t) const {
    if (t.phase != eng::TouchPhase::Moved && t.phase != eng::TouchPhase::Ended) return Vec2(0);
    if (t.travel <= dragSlop) return Vec2(0);
    // With `dragSlop` 10, a path grown from 8 to 13 pixels crosses here (13 - 5 = 8), and the
    // held-back movement is returned too.
    if (t.travel - glm::length(t.deltaPosition) <= dragSlop) return t.position - t.startPosition;  // just left the tap
    return t.deltaPosition;
}

void CameraMove::Turn(Vec2 pixels) {
    x += pixels.x * xSpeed * kDragFactor;
    y -= pixels.y * ySpeed * kDragFactor;
}

// 0.2 degrees per pixel gives speeds of 10, which `Turn` multiplies back by 0.02.
void CameraMove::SetDegreesPerPixel(float degrees) { xSpeed = ySpeed = degrees / kDragFactor; }

// [SECTION] Narrow screens

CameraMove::NarrowFit CameraMove::FitNarrowScreen(float aspect, float baseFov) const {
    if (!(minHorizontalFov > 0) || !(aspect > 0)) return {baseFov, 1};
    const float halfAcross = std::tan(glm::radians(std::min(minHorizontalFov, 170.0f)) * 0.5f);
    const float wanted = glm::degrees(2 * std::atan(halfAcross / aspect));
    // The inner max keeps the bounds ordered when the level's own view is wider than
    // `maxFieldOfView`.
    const float fov = std::clamp(wanted, baseFov, std::max(baseFov, maxFieldOfView));
    const float across = std::tan(glm::radians(fov) * 0.5f) * aspect;
    // For 60 degrees across at aspect 0.5, about 98 is wanted, 75 is granted, and the pull is
    // about 1.5.
    return {fov, std::max(1.0f, halfAcross / across)};
}

// [SECTION] Frame

void CameraMove::OnLateUpdate() {
    eng::GameObject* centre = target.get();
    eng::Camera* camera = gameObject().GetComponent<eng::Camera>();
    if (!canDrag || !centre || !camera) return;

    const eng::Input* input = engine().Get<eng::Input>();
    const int touches = input ? input->touchCount() : 0;
    auto moving = [&](int i) { return input->GetTouch(i).phase == eng::TouchPhase::Moved; };

    // 1. Scroll zoom, then the distance limits.
    if (input) distance += input->GetAxis("Mouse ScrollWheel") * distance;
    distance = std::clamp(distance, minDistance, maxDistance);

    // 2. One finger turns the camera, up to the frame it is lifted in.
    if (touches == 1) Turn(DragOf(input->GetTouch(0)));

    // 3. A pinch changes the distance; clamped only at step 1 of the next frame.
    if (touches >= 2 && (moving(0) || moving(1))) {
        const eng::Touch& t0 = input->GetTouch(0);
        const eng::Touch& t1 = input->GetTouch(1);
        curDist = glm::length(t0.position - t1.position);
        float spread = glm::length(t0.deltaPosition - t1.deltaPosition);
        // `spread` is a length without sign, so the change in finger spacing chooses the
        // direction.
        float divisor = curDist > lastDist ? kPinchDivisor : -kPinchDivisor;
        distance += spread * pinchSpeed / divisor;
        lastDist = curDist;
    }

    // 4. Two fingers also turn it by the mouse axes.
    if (touches == 2) {
        x += input->GetAxis("Mouse X") * xSpeed * kDragFactor;
        y -= input->GetAxis("Mouse Y") * ySpeed * kDragFactor;
    }

    // 5.-7. Pitch limits, the fit to a narrow screen, orbit position, move there.
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    // Read once, before the fit first overwrites it; otherwise a widened view would become the new
    // minimum.
    if (baseFov_ < 0) baseFov_ = camera->fieldOfView;
    const NarrowFit fit = FitNarrowScreen(camera->aspect(), baseFov_);
    if (minHorizontalFov > 0) camera->fieldOfView = fit.fieldOfView;
    eng::Quat rotation = eng::Euler(y, x, 0);
    Vec3 c = centre->transform().position();
    Vec3 orbit = rotation * Vec3(0, 0, -distance * fit.pull) + Vec3(c.x, c.y + yOffset, c.z);
    // An integer speed leaves only 0 (position holds, rotation still follows) or 1 (straight onto
    // the orbit), as with the default 5.
    float k = std::clamp(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    Vec3 here = transform().position();
    transform().SetPose(here + (orbit - here) * k, rotation);
}
