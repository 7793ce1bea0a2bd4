#include "tank/turret_behaviour.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/kits/gun_laying.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"
#include "state/protocol.h"

using eng::Vec3;
using GlobalInfo::MainGameInfo;

namespace {

bool IsLockOnTag(const eng::Collider& c) {
    return c.CompareTag(Tags::EnemyTank) || c.CompareTag(Tags::RPG) || c.CompareTag(Tags::Bunker);
}

}  // namespace

void TurretBehaviour::OnStart() {
    transform().SetLocalRotation(eng::QuatIdentity());
    if (canon) canon->transform().SetLocalRotation(eng::QuatIdentity());
    MainGameInfo::aimReady = false;
}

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
    hitInfo = eng::RaycastHit{};
    eng::PhysicsWorld* physics = engine().Get<eng::PhysicsWorld>();
    const bool rayHit = physics && physics->Raycast(myRay.origin, myRay.direction, hitInfo) && hitInfo.collider;
    if (rayHit)
        MainGameInfo::distanceToTarget =
            static_cast<int32_t>(std::floor(eng::Distance(hitInfo.point, transform().position())));
    else
        MainGameInfo::distanceToTarget = engine().RandomRange(kMissRangeLow, kMissRangeHigh);

    target = myRay.GetPoint(kAimDistance);
    h_Aimed = false;
    v_Aimed = false;

    const Vec3 up = transform().up();
    AimBarrel(up, dt);
    float yawStep = PlaceYawProbe(up, dt);
    if (rayHit) MainGameInfo::aimReady = IsLockOnTag(*hitInfo.collider) && h_Aimed && v_Aimed;
    TurnTurret(yawStep, dt);
}

void TurretBehaviour::AimBarrel(Vec3 up, float dt) {
    if (eng::StepBarrelPitch(transform(), canon->transform(), canonSP->transform(), target, up, rotInterpolation, dt,
                             {kPitchMin, kPitchMax, kPitchStepFactor}))
        v_Aimed = true;
}

float TurretBehaviour::PlaceYawProbe(Vec3 up, float dt) {
    return eng::PlaceHeadingProbe(transform(), gyroBase->transform(), gyro->transform(), h_Gyro->transform(), target,
                                  up, rotInterpolation, dt, h_Aimed);
}

void TurretBehaviour::TurnTurret(float step, float dt) {
    eng::TurnTowardProbe(transform(), gyro->transform(), step, rotInterpolation, dt);
}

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
}
