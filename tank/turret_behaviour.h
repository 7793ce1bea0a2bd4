// TurretBehaviour: the player's turret and gun.
//
// Every frame (unless the game is paused or in patriot mode) it casts the main camera's ray
// through the crosshair (MainGameInfo::crossHair_Pos, y counted from the top of the screen),
// publishes the range to what the ray hits (distanceToTarget; a random kMissRangeLow ..
// kMissRangeHigh - 1 when it hits nothing) and aims at what the ray hits within kAimDistance, else
// at the point kAimDistance along it (the player's own tank does not stop the ray):
//   - the barrel `canon` pitches about its local x axis towards it, its wanted angle from the
//     turret's up axis clamped to kPitchMin..kPitchMax (90° lies in the turret's plane);
//   - the turret yaws about its local y axis; the yaw probe `gyro`, placed on the turret's up
//     axis through `gyroBase` at the target's height and turned to look at it, gives the
//     horizontal direction to the target (`h_Gyro` copies it at `gyroBase`).
// Both turn by a share of the remaining angle each frame (rotInterpolation); an aim counts as
// reached (h_Aimed, v_Aimed) when what is left fits within one frame's step. aimReady says
// whether the ray is on a collider tagged "EnemyTank", "RPG" or "Bunker" with both aims reached
// and the gun's own line meeting such a collider first, so a shot now would hit.
//
// OnShot (the HUD's fire command, also while paused) spawns `tankShootFlame` and then `bullet`
// at the muzzle `canonSP` and marks the shell as the player's with SetFlag(true).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/kits/gun_laying.h"
#include "platform/physics/physics_world.h"

class TurretBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(TurretBehaviour)
    static void Describe(eng::ClassBuilder<TurretBehaviour>& c) {
        c.Field("rotInterpolation", &TurretBehaviour::rotInterpolation);
        c.Field("canonSP", &TurretBehaviour::canonSP);
        c.Field("canon", &TurretBehaviour::canon);
        c.Field("gyro", &TurretBehaviour::gyro);
        c.Field("gyroBase", &TurretBehaviour::gyroBase);
        c.Field("h_Gyro", &TurretBehaviour::h_Gyro);
        c.Field("tankShootFlame", &TurretBehaviour::tankShootFlame);
        c.Field("bullet", &TurretBehaviour::bullet);
        c.Receiver("OnShot", &TurretBehaviour::OnShot);
    }

    // [SECTION] Constants
    static constexpr float kAimDistance = 500;     ///< units along the crosshair ray
    static constexpr int kMissRangeLow = 500;      ///< range shown when the ray hits nothing, units
    static constexpr int kMissRangeHigh = 1000;    ///< exclusive
    static constexpr float kPitchMin = 70;         ///< degrees from the turret's up axis
    static constexpr float kPitchMax = 100;        ///< degrees; 90 is the turret's plane
    static constexpr float kPitchStepFactor = 0.5f;
    static constexpr float kFireShake = 0.3f;      ///< camera shake of the gun's recoil (0..1)
    static constexpr float kLockSearchBeyond = 8;  ///< units past the crosshair's hit the gun's line is first cast

    // [SECTION] Fields
    eng::Vec3 target{0};                  ///< aim point of this frame
    eng::Ray myRay;                       ///< camera ray through the crosshair
    eng::RaycastHit hitInfo;              ///< what myRay hit this frame (collider null: nothing)
    bool h_Aimed = false;                 ///< the yaw reached the aim this frame
    bool v_Aimed = false;                 ///< the barrel's pitch reached the aim this frame
    float rotInterpolation = 10;          ///< turning factor, 1/s
    eng::Ref<eng::GameObject> canonSP;    ///< muzzle point; its forward is the barrel direction
    eng::Ref<eng::GameObject> canon;      ///< gun barrel, pitched about its local x axis
    eng::Ref<eng::GameObject> gyro;       ///< yaw probe, placed and turned every frame
    eng::Ref<eng::GameObject> gyroBase;   ///< reference point of the yaw probe
    eng::Ref<eng::GameObject> h_Gyro;     ///< kept at gyroBase with gyro's rotation
    eng::Ref<eng::GameObject> tankShootFlame;  ///< muzzle-flash template
    eng::Ref<eng::GameObject> bullet;     ///< shell template

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;

    /// The fire command.
    void OnShot();

    /// Whether this frame's crosshair ray hit something (the range shown is real).
    bool rayHit() const { return rayHit_; }

private:
    bool HasAimParts();
    void AimBarrel(eng::Vec3 up, float dt);
    /// Places the yaw probe; returns the yaw step of this frame in radians and sets h_Aimed.
    eng::HeadingProbe PlaceYawProbe(eng::Vec3 up, float dt);
    void TurnTurret(const eng::HeadingProbe& probe, float dt);
    /// Closest hit that is not part of the player's tank; `hit.distance` counts from `origin`.
    bool CastPastOwnTank(eng::PhysicsWorld& physics, eng::Vec3 origin, eng::Vec3 direction, eng::RaycastHit& hit,
                         float maxDistance = eng::kInfinity) const;
    bool GunLineHitsLockOnTag(eng::PhysicsWorld& physics) const;

    bool reportedMissingParts_ = false;
    bool rayHit_ = false;
};
