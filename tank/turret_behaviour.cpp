#include "tank/turret_behaviour.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/kits/gun_laying.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "tank/shell_behaviour.h"

using eng::Vec3;
using GlobalInfo::MainGameInfo;

namespace {

// Used for both the crosshair's hit and the gun line's hit, so the two tests in aimReady agree on
// what counts as a target.
bool IsLockOnTag(const eng::Collider& c) {
    return c.CompareTag(Tags::EnemyTank) || c.CompareTag(Tags::RPG) || c.CompareTag(Tags::Bunker);
}

bool IsOwnTankOrShell(const eng::Collider& c) {
    return c.CompareTag(Tags::Player) || c.gameObject().GetComponent<ShellBehaviour>();
}
}  // namespace

void TurretBehaviour::OnStart() {
    transform().SetLocalRotation(eng::QuatIdentity());
    if (canon) canon->transform().SetLocalRotation(eng::QuatIdentity());
    MainGameInfo::aimReady = false;
}

// Runs every frame, so the error is logged once per component. The flag is not reset: a part that
// goes missing again later stops the aiming without another line.
bool TurretBehaviour::HasAimParts() {
    if (canon && canonSP && gyro && gyroBase && h_Gyro) return true;
    if (!reportedMissingParts_) {
        log().Error("TurretBehaviour on {}: canon, canonSP, gyro, gyroBase and h_Gyro must all be set; the turret "
                    "does not aim",
                    gameObject().Path());
        reportedMissingParts_ = true;
    }
    return false;
}

void TurretBehaviour::OnUpdate() {
    if (MainGameInfo::pauseFlag || MainGameInfo::patriotFlag) return;
    if (MainGameInfo::specialCam && !MainGameInfo::autoAim) transform().SetLocalRotation(eng::QuatIdentity());
    eng::Camera* camera = eng::Camera::main(engine());
    if (!camera || !HasAimParts()) return;
    const float dt = time().deltaTime;

    // Crosshair ray and range.
    const float screenHeight = static_cast<float>(eng::ScreenHeight(engine()));
    myRay = camera->ScreenPointToRay(Vec3(MainGameInfo::crossHair_Pos.x, screenHeight - MainGameInfo::crossHair_Pos.y, 0));
    eng::PhysicsWorld* physics = engine().Get<eng::PhysicsWorld>();
    rayHit_ = physics && CastPastOwnTank(*physics, myRay.origin, myRay.direction, hitInfo);
    if (rayHit_)
        MainGameInfo::distanceToTarget =
            static_cast<int32_t>(std::floor(eng::Distance(hitInfo.point, transform().position())));
    else
        MainGameInfo::distanceToTarget = engine().RandomRange(kMissRangeLow, kMissRangeHigh);

    // The camera sits above and behind the gun, so its ray and the gun's line to a point far
    // out cross only there: aimed at the point kAimDistance along the ray, shells land well short
    // of anything nearer. What the ray hits within that distance is what the crosshair shows, so
    // the gun lays on that point instead.
    target = rayHit_ && hitInfo.distance < kAimDistance ? hitInfo.point : myRay.GetPoint(kAimDistance);
    const Vec3 up = transform().up();
    const int steps = eng::LayingSteps(dt);  // a long frame lays the gun as 60 fps would
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        h_Aimed = false;
        v_Aimed = false;
        AimBarrel(up, h);
        const eng::HeadingProbe yaw = PlaceYawProbe(up, h);
        if (rayHit_ && i == steps - 1)
            MainGameInfo::aimReady =
                IsLockOnTag(*hitInfo.collider) && h_Aimed && v_Aimed && physics && GunLineHitsLockOnTag(*physics);
        TurnTurret(yaw, h);
    }
}

bool TurretBehaviour::CastPastOwnTank(eng::PhysicsWorld& physics, Vec3 origin, Vec3 direction, eng::RaycastHit& hit,
                                      float maxDistance) const {
    // A steep look down can put the player's own turret under the crosshair, and shells in flight
    // cross it: the ray looks through both.
    hit = eng::RaycastHit{};
    return physics.RaycastPast(origin, direction, hit, IsOwnTankOrShell, maxDistance) && hit.collider;
}

bool TurretBehaviour::GunLineHitsLockOnTag(eng::PhysicsWorld& physics) const {
    // Only what the gun's line meets first counts, and the gun is laid on the crosshair's hit: the
    // line is cast that far and kLockSearchBeyond on first, which spares walking the ground past the
    // target, and on to its end only when it meets nothing there. Either way the first collider on
    // it is the one an endless cast meets.
    const eng::Transform& muzzle = canonSP->transform();
    const Vec3 origin = muzzle.position(), direction = muzzle.forward();
    const float nearPart = eng::Distance(origin, hitInfo.point) + kLockSearchBeyond;
    eng::RaycastHit along;
    return (CastPastOwnTank(physics, origin, direction, along, nearPart) ||
            CastPastOwnTank(physics, origin, direction, along)) &&
           IsLockOnTag(*along.collider);
}

void TurretBehaviour::AimBarrel(Vec3 up, float dt) {
    if (eng::StepBarrelPitch(transform(), canon->transform(), canonSP->transform(), target, up, rotInterpolation, dt,
                             {kPitchMin, kPitchMax, kPitchStepFactor}))
        v_Aimed = true;
}

eng::HeadingProbe TurretBehaviour::PlaceYawProbe(Vec3 up, float dt) {
    return eng::PlaceHeadingProbe(transform(), gyroBase->transform(), gyro->transform(), h_Gyro->transform(), target,
                                  up, rotInterpolation, dt, h_Aimed);
}

void TurretBehaviour::TurnTurret(const eng::HeadingProbe& probe, float dt) {
    eng::TurnTowardProbe(transform(), probe, rotInterpolation, dt);
}

// The flame is spawned before the bullet check, so a tank without a shell template still flashes
// but neither fires nor shakes the camera.
void TurretBehaviour::OnShot() {
    if (MainGameInfo::patriotFlag) return;
    if (!canonSP) {
        log().Error("TurretBehaviour on {}: no canonSP to fire from", gameObject().Path());
        return;
    }
    const eng::Transform& muzzle = canonSP->transform();
    if (tankShootFlame) engine().Instantiate(tankShootFlame.get(), muzzle.position(), muzzle.rotation());
    if (!bullet) {
        log().Error("TurretBehaviour on {}: no bullet template to fire", gameObject().Path());
        return;
    }
    if (eng::GameObject* shell = engine().Instantiate(bullet.get(), muzzle.position(), muzzle.rotation()))
        shell->SendMessage(Messages::SetFlag, true);
    if (eng::Camera* view = eng::Camera::main(engine())) view->gameObject().SendMessage(Messages::Shake, kFireShake);
}
