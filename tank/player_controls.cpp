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
#include "platform/prefs/prefs_module.h"
#include "state/saved_keys.h"
#include "tank/crawler_controller.h"
#include "tank/turret_behaviour.h"

using GlobalInfo::MainGameInfo;

namespace {
constexpr float kTriggerPressed = 0.5f;
constexpr int32_t kSensitivityHundredthsMax = 200;  // 2° per pixel
}  // namespace

void PlayerControls::OnStart() {
    if (!tank) tank = engine().FindWithTag(Tags::Player);
    if (tank) drive_ = tank->GetComponentInChildren<CrawlerController>();
    if (tank) turret_ = tank->GetComponentInChildren<TurretBehaviour>();
    ApplySensitivity();
}

float PlayerControls::aimSensitivity() const {
    auto* prefs = engine().Get<eng::PrefsModule>();
    int32_t saved = prefs ? prefs->store().GetInt(SavedKeys::AimSensitivity) : 0;
    if (saved <= 0) return aimDegreesPerPixel;
    return static_cast<float>(std::min(saved, kSensitivityHundredthsMax)) / 100.0f;
}

void PlayerControls::ApplySensitivity() {
    CameraMove* cam = orbitCamera.get();
    float degrees = aimSensitivity();
    if (!cam || degrees == appliedSensitivity_) return;
    cam->SetDegreesPerPixel(degrees);
    appliedSensitivity_ = degrees;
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
    ApplySensitivity();  // the settings may have changed it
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
    log().Info("player shot {} fired", shots_);
    gameObject().SendMessage(Messages::OnPlayerShotFired);  // the mission's own count, for its end panels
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
        if (stickFinger_ < 0 && t.phase == eng::TouchPhase::Began && !t.mouse && t.position.x < width * stickArea &&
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
    // While the stick is held, another finger aims (the orbit camera only follows lone fingers).
    for (int i = 0; i < in.touchCount(); ++i) {
        const eng::Touch& t = in.GetTouch(i);
        if (t.fingerId == stickFinger_) continue;
        cam->Turn(cam->DragOf(t));
        break;
    }
}

bool PlayerControls::ReadFire(const eng::Input& in) {
    bool fire = in.GetKeyDown(eng::Key::Space);
    float trigger = in.GetGamepadAxis(eng::GamepadAxis::RightTrigger);
    if (trigger > kTriggerPressed && !triggerHeld_) fire = true;
    triggerHeld_ = trigger > kTriggerPressed;
    fire |= in.GetGamepadButtonDown(eng::GamepadButton::RightShoulder);

    // A tap or click on the battlefield fires; a drag only aims. Taps on the HUD belong to its buttons.
    for (int i = 0; i < in.touchCount(); ++i)
        if (IsTap(in.GetTouch(i))) fire = true;
    return fire;
}

bool PlayerControls::IsTap(const eng::Touch& t) const {
    if (t.phase != eng::TouchPhase::Ended || t.fingerId == stickFinger_) return false;
    const float width = static_cast<float>(eng::ScreenWidth(engine()));
    if (!t.mouse && t.startPosition.x < width * stickArea) return false;  // the stick's finger
    float slop = orbitCamera ? orbitCamera->dragSlop : kTapSlop;
    return t.travel <= slop && !OverWidget(t.startPosition);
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
        // Over open sky the turret's range is a made-up number: show none.
        int32_t range = turret_ && !turret_->rayHit() ? -1 : MainGameInfo::distanceToTarget;
        if (range != shownRange_) {  // text only changes when the number does
            char text[48];
            auto out = range < 0 ? fmt::format_to_n(text, sizeof text, "Range \u2014")
                                 : fmt::format_to_n(text, sizeof text, "Range {} m", range);
            label->SetText({text, std::min(out.size, sizeof text)});
            shownRange_ = range;
        }
    }
}
