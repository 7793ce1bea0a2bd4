/*
 * Switches the helicopter between Patrol and AttackRun through fightActionFlag. Patrol sets the
 * flag on reaching a waypoint; ShootBehaviour clears it, together with shotFlag, after the last
 * rocket. The salvo is a routine, so AttackRun goes on steering and flying between its rockets,
 * and each leaves from wherever the launch point is by then.
 */
#include "enemies/heli_behaviour.h"

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using eng::Vec3;

// [SECTION] First activation

void HeliBehaviour::OnStart() {
    playerPos = engine().Find(ObjectNames::MainPlayer);
    difficulty_ = CurrentDifficulty(engine());
    // The upper bound is excluded, so the index is 0 or 1 and needs two waypoints to be valid.
    currentIndex = engine().RandomRange(0, 2);
    if (wayPoints.size() < 2) {
        log().Error("HeliBehaviour on {}: needs at least two wayPoints, has {}; it hovers", gameObject().Path(),
                    wayPoints.size());
        return;
    }
    if (wayPoints[static_cast<size_t>(currentIndex)])
        currentTarget = wayPoints[static_cast<size_t>(currentIndex)]->transform().position();
}

// [SECTION] Frame

void HeliBehaviour::OnUpdate() {
    const float dt = time().deltaTime;
    // Rotate takes degrees: 25 rad/s over 0.02 s is 0.5 rad, about 28.6 degrees.
    const float spin = kRotorRate * dt * eng::kRadToDeg;
    if (propeller) propeller->transform().Rotate(eng::kVecUp, spin, eng::Space::Self);
    if (backPropeller) backPropeller->transform().Rotate(eng::kVecRight, spin, eng::Space::Self);
    // The rotors are turned before this test, so a helicopter that can only hover still spins
    // them.
    if (!playerPos || wayPoints.size() < 2) return;
    if (fightActionFlag)
        AttackRun(dt);
    else
        Patrol(dt);
}

void HeliBehaviour::TurnToward(Vec3 direction, float degrees) {
    eng::Transform& t = transform();
    // A direction within 90 degrees of the right-hand axis lies to the right and takes a positive
    // turn. One exactly behind is at 90 degrees and turns left, so the helicopter cannot stall
    // there.
    float turn = eng::AngleBetween(t.right(), direction) < 90 ? degrees : -degrees;
    t.RotateAround(t.position(), t.up(), turn);
}

void HeliBehaviour::AttackRun(float dt) {
    eng::Transform& t = transform();
    const Vec3 here = t.position();
    const Vec3 player = playerPos->transform().position();
    Vec3 d = eng::Normalized(Vec3(player.x, here.y, player.z) - here);
    if (eng::AngleBetween(t.forward(), d) > kAttackAlign) {
        TurnToward(d, kAttackTurnRate * dt);
        // Returning before the move makes it turn on the spot: a player 90 degrees off costs about
        // (90 - 3) / 40 = 2.2 s.
        return;
    }
    t.Translate(t.forward() * (speed * dt), eng::Space::World);
    Vec3 now = t.position();
    float horizontal = eng::Distance(player, Vec3(now.x, player.y, now.z));
    if (horizontal < kSalvoRange && !shotFlag) {
        // Raised before the routine starts; otherwise every further frame within range would start
        // another salvo.
        shotFlag = true;
        StartRoutine(ShootBehaviour());
    }
}

Vec3 HeliBehaviour::WaypointAtOwnHeight(int32_t index) const {
    const auto& w = wayPoints[static_cast<size_t>(index)];
    // An empty entry gives the helicopter's own place, which Patrol counts as reached if the
    // frame's step is under 15 units.
    Vec3 p = w ? w->transform().position() : transform().position();
    return {p.x, transform().position().y, p.z};
}

void HeliBehaviour::Patrol(float dt) {
    eng::Transform& t = transform();
    currentTarget = WaypointAtOwnHeight(currentIndex);
    Vec3 d = eng::Normalized(currentTarget - t.position());
    if (eng::AngleBetween(t.forward(), d) > kPatrolAlign) TurnToward(d, kPatrolTurnRate * dt);
    t.Translate(t.forward() * (speed * dt), eng::Space::World);
    if (eng::Distance(t.position(), currentTarget) < kWaypointReached) {
        // The index wraps, so with three waypoints 2 is followed by 0. It advances before the
        // attack run, and the patrol later resumes toward the new waypoint.
        currentIndex = (currentIndex + 1) % static_cast<int32_t>(wayPoints.size());
        currentTarget = WaypointAtOwnHeight(currentIndex);
        fightActionFlag = true;
    }
}

// [SECTION] The salvo

eng::Vec3 HeliBehaviour::CalcRandomPos() {
    Vec3 player = playerPos ? playerPos->transform().position() : Vec3(0);
    // The difficulty scales the error: an aimError of 1.5 gives up to 3 units either way on x and
    // z. The height stays exact.
    const float spread = kAimSpread * difficulty_.aimError;
    float r1 = engine().RandomRange(-spread, spread);
    float r2 = engine().RandomRange(-spread, spread);
    return {player.x + r1, player.y, player.z + r2};
}

eng::Routine HeliBehaviour::ShootBehaviour() {
    for (int i = 0; i < kSalvoSize; ++i) {
        // There is no wait before the first rocket, so with firePeriod 1 the six leave over 1
        // second.
        if (i > 0) co_await eng::WaitSeconds(kSalvoInterval * difficulty_.firePeriod);
        if (heliMissile && left_Shooot_Pos) {
            eng::GameObject* rocket =
                engine().Instantiate(heliMissile.get(), left_Shooot_Pos->transform().position(), eng::QuatIdentity());
            // The error is drawn anew for each rocket, around where the player is at that moment.
            if (rocket) rocket->transform().LookAt(CalcRandomPos());
        }
    }
    // Both flags are cleared even if no rocket could be spawned, so the helicopter always gets
    // back to its patrol.
    fightActionFlag = false;
    shotFlag = false;
}

// [SECTION] GUI pass

void HeliBehaviour::OnGui() { enemy_support::DrawReticle(engine(), transform().position(), rangeTexture); }
