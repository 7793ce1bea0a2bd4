// The player's controls in a mission: keyboard, mouse, gamepad and touch.
//
//   drive      W/S or the arrow keys, the left stick, or the touch stick (left part of the
//              screen): throttle (the global `spd`) and steering of the drive controller
//   aim        drag the mouse or a finger, or the right stick: turns the orbit camera, and so the
//              crosshair that the turret follows, by the same degrees per pixel across and up
//              (`aimDegreesPerPixel`, or the saved "AimSensitivity" in hundredths of a degree)
//   fire       a click or tap on the battlefield that does not move (a drag never fires), Space,
//              the right trigger or the HUD fire button (bound to `Fire`): sends `OnShot` to the
//              player tank once the gun has reloaded
//   pause      Escape (handled by the mission controller)
//
// The fire button's fill shows the reload; the range label shows `distanceToTarget` ("—" when
// the crosshair is on open sky) and whether the turret has an enemy locked (`aimReady`).
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "tank/camera_move.h"

namespace eng {
class Input;
}
class CrawlerController;
class TurretBehaviour;

class PlayerControls : public eng::Behaviour {
public:
    ENG_COMPONENT(PlayerControls)
    static void Describe(eng::ClassBuilder<PlayerControls>& c) {
        c.Field("tank", &PlayerControls::tank);
        c.Field("orbitCamera", &PlayerControls::orbitCamera);
        c.Field("fullThrottle", &PlayerControls::fullThrottle);
        c.Field("reloadTime", &PlayerControls::reloadTime);
        c.Field("fireFill", &PlayerControls::fireFill);
        c.Field("rangeLabel", &PlayerControls::rangeLabel);
        c.Field("lockIndicator", &PlayerControls::lockIndicator);
        c.Field("stickArea", &PlayerControls::stickArea);
        c.Field("stickRadius", &PlayerControls::stickRadius);
        c.Field("padAimSpeed", &PlayerControls::padAimSpeed);
        c.Field("aimDegreesPerPixel", &PlayerControls::aimDegreesPerPixel);
        c.Receiver("Fire", &PlayerControls::Fire);
    }

    eng::Ref<eng::GameObject> tank;        ///< the player's tank; the object tagged "Player" when unset
    eng::Ref<CameraMove> orbitCamera;      ///< turned by the right stick and by touch aiming
    float fullThrottle = 0.04f;            ///< `spd` at full forward input (the drive's torque scales with it)
    float reloadTime = 1.2f;               ///< seconds of game time between shots
    eng::Ref<eng::Sprite> fireFill;        ///< fill of the fire button: 1 when loaded
    eng::Ref<eng::Label> rangeLabel;       ///< "Range 123 m", "Range —" over open sky
    eng::Ref<eng::GameObject> lockIndicator;  ///< shown while an enemy is locked
    float stickArea = 0.4f;                ///< part of the screen width, from the left, where a touch is the drive stick
    float stickRadius = 70;                ///< pixels of stick travel for full throttle or steering
    float padAimSpeed = 120;               ///< degrees per second of camera turn at full right-stick deflection
    float aimDegreesPerPixel = 0.2f;       ///< drag sensitivity when the saved "AimSensitivity" is absent
    static constexpr float kTapSlop = 4;   ///< pixels a press may travel and still be a tap (when the camera sets none)

    void OnStart() override;
    void OnUpdate() override;

    /// Fires if the gun has reloaded; otherwise nothing.
    void Fire();

    bool loaded() const { return reload_ <= 0; }
    /// Degrees per pixel of drag in use: the saved setting, or `aimDegreesPerPixel`.
    float aimSensitivity() const;
    int32_t shotsFired() const { return shots_; }
    float throttle() const { return throttle_; }
    float steering() const { return steering_; }

private:
    void ReadDrive(const eng::Input& in);
    void ReadAim(const eng::Input& in);
    bool ReadFire(const eng::Input& in);
    void ApplyDrive();
    void RefreshHud();
    bool OverWidget(eng::Vec2 screenPoint) const;
    bool IsTap(const eng::Touch& t) const;
    void ApplySensitivity();

    eng::Ref<CrawlerController> drive_;  // the tank's drive, found on first activation
    float reload_ = 0;
    int32_t shots_ = 0;
    float throttle_ = 0, steering_ = 0;
    int stickFinger_ = -1;         // finger id of the touch stick, -1 when none
    eng::Vec2 stickOrigin_{0};
    float appliedSensitivity_ = 0;  // degrees per pixel last given to the camera
    eng::Ref<TurretBehaviour> turret_;
    bool triggerHeld_ = false;
    int32_t shownRange_ = -2;  // -1 shows no range
};
