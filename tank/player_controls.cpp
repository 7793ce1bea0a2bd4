#include "tank/player_controls.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/ui.h"
#include "platform/ui/widget.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "tank/crawler_controller.h"

using GlobalInfo::MainGameInfo;

namespace {
constexpr float kClickTravel = 6;      // pixels a press may move and still count as a click, not a drag
constexpr float kTriggerPressed = 0.5f;
}  // namespace

void PlayerControls::OnStart() {
    if (!tank) tank = engine().FindWithTag(Tags::Player);
    if (tank) drive_ = tank->GetComponentInChildren<CrawlerController>();
}

void PlayerControls::OnUpdate() {
    reload_ = std::max(0.0f, reload_ - time().deltaTime);
    const eng::Input* in = engine().Get<eng::Input>();
    if (MainGameInfo::pauseFlag || !in) {
        throttle_ = steering_ = 0;
        ApplyDrive();
        RefreshHud();
        return;
    }
    ReadDrive(*in);
    ReadAim(*in);
    if (ReadFire(*in)) Fire();
    ApplyDrive();
    RefreshHud();
}

void PlayerControls::Fire() {
    if (MainGameInfo::pauseFlag || reload_ > 0 || !tank) return;
    reload_ = reloadTime;
    ++shots_;
    // the turret and the tank body both answer the fire command
    tank->BroadcastMessage(Messages::OnShot);
}

// [SECTION] Reading the devices

void PlayerControls::ReadDrive(const eng::Input& in) {
    throttle_ = in.GetAxis("Vertical");
    steering_ = in.GetAxis("Horizontal");

    // The touch stick: the first touch that begins in the left part of the screen, off the HUD.
    const float width = static_cast<float>(eng::ScreenWidth(engine()));
    bool stickSeen = false;
    for (int i = 0; i < in.touchCount(); ++i) {
        const eng::Touch& t = in.GetTouch(i);
        if (stickFinger_ < 0 && t.phase == eng::TouchPhase::Began && t.position.x < width * stickArea &&
            !OverWidget(t.position)) {
            stickFinger_ = t.fingerId;
            stickOrigin_ = t.position;
        }
        if (t.fingerId != stickFinger_) continue;
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) break;
        stickSeen = true;
        eng::Vec2 d = (t.position - stickOrigin_) / std::max(stickRadius, 1.0f);
        throttle_ = eng::Clamp(throttle_ + d.y, -1, 1);
        steering_ = eng::Clamp(steering_ + d.x, -1, 1);
    }
    if (!stickSeen) stickFinger_ = -1;
    if (orbitCamera) orbitCamera->canDrag = stickFinger_ < 0;  // the stick finger must not turn the camera
}

void PlayerControls::ReadAim(const eng::Input& in) {
    CameraMove* cam = orbitCamera.get();
    if (!cam) return;
    float dt = time().deltaTime;
    float rx = in.GetGamepadAxis(eng::GamepadAxis::RightX), ry = in.GetGamepadAxis(eng::GamepadAxis::RightY);
    if (std::abs(rx) > 0.15f) cam->x += rx * padAimSpeed * dt;
    if (std::abs(ry) > 0.15f) cam->y += ry * padAimSpeed * dt;  // stick down looks down
    if (stickFinger_ < 0) return;
    // While the stick is held, another moving finger aims (the orbit camera only follows lone fingers).
    for (int i = 0; i < in.touchCount(); ++i) {
        const eng::Touch& t = in.GetTouch(i);
        if (t.fingerId == stickFinger_ || t.phase != eng::TouchPhase::Moved) continue;
        cam->x += t.deltaPosition.x * cam->xSpeed * 0.02f;
        cam->y -= t.deltaPosition.y * cam->ySpeed * 0.02f;
        break;
    }
}

bool PlayerControls::ReadFire(const eng::Input& in) {
    bool fire = in.GetKeyDown(eng::Key::Space);
    float trigger = in.GetGamepadAxis(eng::GamepadAxis::RightTrigger);
    if (trigger > kTriggerPressed && !triggerHeld_) fire = true;
    triggerHeld_ = trigger > kTriggerPressed;
    fire |= in.GetGamepadButtonDown(eng::GamepadButton::RightShoulder);

    // A left click fires; a drag only aims. Clicks on the HUD belong to its buttons.
    if (in.GetMouseButtonDown(0)) mouseTravel_ = 0;
    if (in.GetMouseButton(0) || in.GetMouseButtonUp(0))  // the mouse axes count 0.1 per pixel
        mouseTravel_ += (std::abs(in.GetAxis("Mouse X")) + std::abs(in.GetAxis("Mouse Y"))) * 10;
    if (in.GetMouseButtonUp(0) && mouseTravel_ < kClickTravel && !OverWidget(in.mousePosition())) fire = true;
    return fire;
}

bool PlayerControls::OverWidget(eng::Vec2 screenPoint) const {
    eng::Ui* ui = engine().Get<eng::Ui>();
    if (!ui) return false;
    float height = static_cast<float>(eng::ScreenHeight(engine()));
    return ui->WidgetAt({screenPoint.x, height - screenPoint.y}) != nullptr;
}

// [SECTION] Effects

void PlayerControls::ApplyDrive() {
    MainGameInfo::spd = throttle_ * fullThrottle;
    if (CrawlerController* drive = drive_.get()) drive->Steer(steering_);
}

void PlayerControls::RefreshHud() {
    if (eng::Sprite* fill = fireFill.get()) fill->SetFillAmount(reloadTime > 0 ? 1 - reload_ / reloadTime : 1);
    bool locked = MainGameInfo::aimReady;
    if (lockIndicator && lockIndicator->activeSelf() != locked) lockIndicator->SetActive(locked);
    if (eng::Label* label = rangeLabel.get()) {
        int32_t range = MainGameInfo::distanceToTarget;
        if (range != shownRange_ || locked != shownLock_) {  // text only changes when the numbers do
            char text[48];
            auto out = fmt::format_to_n(text, sizeof text, "Range {} m{}", range, locked ? "  LOCKED" : "");
            label->SetText({text, std::min(out.size, sizeof text)});
            shownRange_ = range;
            shownLock_ = locked;
        }
    }
}
