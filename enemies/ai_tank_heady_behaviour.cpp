/*
 * Aims an enemy turret at the player with a random error and fires once reload, aim and the type's
 * own rule agree. OnUpdate sets the aim point, lays barrel and heading in small steps that update
 * v_Aimed and h_Aimed, then tests the reload and FiringRuleAllows before calling Fire. OnStart has
 * to read the difficulty first, since it scales both error and reload. Fire draws the next error,
 * so one error lasts from shot to shot.
 */
#include "enemies/ai_tank_heady_behaviour.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/kits/gun_laying.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using eng::Vec3;
using GlobalInfo::AIType;

void AITankHeadyBehaviour::OnStart() {
    mainPlayer = engine().FindWithTag(Tags::Player);
    difficulty_ = CurrentDifficulty(engine());
    DrawOffset();
}

// With randomOffset 2 and an aimError of 1.5 the bound is 3, so x and z each fall between -3 and
// 3; height gets no error.
void AITankHeadyBehaviour::DrawOffset() {
    const float bound = randomOffset * difficulty_.aimError;
    float x = engine().RandomRange(-bound, bound);
    float z = engine().RandomRange(-bound, bound);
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
    const Vec3 up = transform().up();
    const int steps = eng::LayingSteps(dt);  // a long frame lays the gun as 60 fps would
    for (int i = 0; i < steps; ++i) {
        // Cleared in each step, so after the loop the flags describe the last step alone, not an
        // aim reached and lost within the frame.
        h_Aimed = false;
        v_Aimed = false;
        AimBarrel(up, dt / static_cast<float>(steps));
        AimHeading(up, dt / static_cast<float>(steps));
    }

    shotTimeCounter += dt;
    // With shotPeroid 5 and a firePeriod of 2 the wait is 10 s. The counter keeps rising while aim
    // or rule holds the shot back, so it can go off as soon as they agree.
    if (shotTimeCounter < shotPeroid * difficulty_.firePeriod || !h_Aimed || !v_Aimed) return;
    if (FiringRuleAllows()) Fire();
}

void AITankHeadyBehaviour::AimBarrel(Vec3 up, float dt) {
    if (eng::StepBarrelPitch(transform(), canon->transform(), canonSP->transform(), target, up, rotInterpolation, dt,
                             {kPitchMin, kPitchMax, kPitchStepFactor}))
        v_Aimed = true;
}

void AITankHeadyBehaviour::AimHeading(Vec3 up, float dt) {
    const eng::HeadingProbe probe = eng::PlaceHeadingProbe(transform(), gyroBase->transform(), gyro->transform(),
                                                           h_Gyro->transform(), target, up, rotInterpolation, dt, h_Aimed);
    eng::TurnTowardProbe(transform(), probe, rotInterpolation, dt);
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

// Hitting nothing within the length gives false. A building or vehicle in front of the player
// still counts as sight, since the terrain tag alone blocks.
bool AITankHeadyBehaviour::SightToPlayer(Vec3 direction, float length) {
    eng::PhysicsWorld* physics = engine().Get<eng::PhysicsWorld>();
    eng::RaycastHit hit;
    if (!physics || !physics->Raycast(canonSP->transform().position(), direction, hit, length)) return false;
    return hit.collider && !hit.collider->CompareTag(Tags::Terrain);
}

void AITankHeadyBehaviour::Fire() {
    // Reload and error restart before the templates are checked, so a turret without a tankShell
    // still waits a full period between flashes.
    shotTimeCounter = 0;
    DrawOffset();
    const eng::Transform& muzzle = canonSP->transform();
    if (shotFlame) engine().Instantiate(shotFlame.get(), muzzle.position(), muzzle.rotation());
    if (!tankShell) return;
    if (eng::GameObject* shell = engine().Instantiate(tankShell.get(), muzzle.position(), muzzle.rotation()))
        shell->SendMessage(Messages::SetFlag, false);
}
