#include "enemies/ai_tank_heady_behaviour.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/protocol.h"

using eng::Vec3;
using GlobalInfo::AIType;

void AITankHeadyBehaviour::OnStart() {
    mainPlayer = engine().FindWithTag(Tags::Player);
    DrawOffset();
}

void AITankHeadyBehaviour::DrawOffset() {
    float x = engine().RandomRange(-randomOffset, randomOffset);
    float z = engine().RandomRange(-randomOffset, randomOffset);
    offset = Vec3(x, 0, z);
}

bool AITankHeadyBehaviour::Ready() {
    if (mainPlayer && canon && canonSP && gyro && gyroBase && h_Gyro) return true;
    if (!reportedMissingParts_) {
        log().Error("AITankHeadyBehaviour on {}: {}", gameObject().Path(),
                    mainPlayer ? "canon, canonSP, gyro, gyroBase and h_Gyro must all be set; the turret stays idle"
                               : "there is no object tagged \"Player\" to aim at; the turret stays idle");
        reportedMissingParts_ = true;
    }
    return false;
}

void AITankHeadyBehaviour::OnUpdate() {
    if (currentType != AIType::Idle && currentType != AIType::Aggressive && currentType != AIType::Guarder) return;
    if (!Ready()) return;
    const float dt = time().deltaTime;

    target = mainPlayer->transform().position() + offset;
    h_Aimed = false;
    v_Aimed = false;
    const Vec3 up = transform().up();
    AimBarrel(up, dt);
    AimHeading(up, dt);

    shotTimeCounter += dt;
    if (shotTimeCounter < shotPeroid || !h_Aimed || !v_Aimed) return;
    if (FiringRuleAllows()) Fire();
}

void AITankHeadyBehaviour::AimBarrel(Vec3 up, float dt) {
    Vec3 toTarget = eng::Normalized(target - transform().position());
    float want = eng::Clamp(eng::AngleBetween(up, toTarget), kPitchMin, kPitchMax);
    float have = eng::AngleBetween(up, canonSP->transform().forward());
    float error = (want - have) * eng::kDegToRad;
    float limit = rotInterpolation * dt;
    if (std::abs(error) > limit)
        error = std::copysign(limit, error);
    else
        v_Aimed = true;
    // A positive turn about x lowers the muzzle, away from the turret's up axis.
    canon->transform().Rotate(eng::kVecRight, error * dt * rotInterpolation * kPitchStepFactor * eng::kRadToDeg);
}

void AITankHeadyBehaviour::AimHeading(Vec3 up, float dt) {
    Vec3 base = gyroBase->transform().position();
    Vec3 toTarget = target - base;
    float height = eng::Length(toTarget) * std::cos(eng::AngleBetween(up, toTarget) * eng::kDegToRad);
    eng::Transform& probe = gyro->transform();
    probe.SetPosition(base + up * height);
    probe.LookAt(target, up);
    h_Gyro->transform().SetPose(base, probe.rotation());

    float remaining = eng::AngleBetween(transform().forward(), probe.forward()) * eng::kDegToRad;
    float step = rotInterpolation * dt;
    if (remaining <= step) {
        h_Aimed = true;
        step = remaining;
    }
    float side = eng::AngleBetween(transform().right(), probe.forward());
    if (side == 90) return;
    float turn = (side > 90 ? -step : step) * dt * rotInterpolation;  // positive turns right
    transform().Rotate(eng::kVecUp, turn * eng::kRadToDeg);
}

bool AITankHeadyBehaviour::FiringRuleAllows() {
    Vec3 toPlayer = mainPlayer->transform().position() - transform().position();
    float distance = eng::Length(toPlayer);
    Vec3 direction = eng::Normalized(toPlayer);
    switch (currentType) {
        case AIType::Idle: return distance < shotRange && SightToPlayer(direction, distance);
        case AIType::Aggressive: return true;
        case AIType::Guarder: return SightToPlayer(direction, eng::kInfinity);
        default: return false;
    }
}

bool AITankHeadyBehaviour::SightToPlayer(Vec3 direction, float length) {
    eng::PhysicsWorld* physics = engine().Get<eng::PhysicsWorld>();
    eng::RaycastHit hit;
    if (!physics || !physics->Raycast(canonSP->transform().position(), direction, hit, length)) return false;
    return hit.collider && !hit.collider->CompareTag(Tags::Terrain);
}

void AITankHeadyBehaviour::Fire() {
    shotTimeCounter = 0;
    DrawOffset();
    const eng::Transform& muzzle = canonSP->transform();
    if (shotFlame) engine().Instantiate(shotFlame.get(), muzzle.position(), muzzle.rotation());
    if (!tankShell) return;
    if (eng::GameObject* shell = engine().Instantiate(tankShell.get(), muzzle.position(), muzzle.rotation()))
        shell->SendMessage(Messages::SetFlag, false);
}
