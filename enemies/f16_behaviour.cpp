/*
 * Flies the jet through repeated attack passes. Each frame it moves first, then CheckDistance
 * refreshes the range flags, and pitching and launching act on them. LaunchMissile runs as a
 * routine beside that movement, and shootFlag keeps it to one start until CheckDistance turns the
 * jet back beyond limitDistance. The pitch steps accumulate in the transform's rotation, which the
 * next frame's move follows.
 */
#include "enemies/f16_behaviour.h"

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using eng::Vec3;

// [SECTION] First activation

void F16Behaviour::OnStart() {
    playerPos = engine().Find(ObjectNames::MainPlayer);
    difficulty_ = CurrentDifficulty(engine());
    if (!playerPos) {
        log().Error("F16Behaviour on {}: there is no \"MainPlayer\"; it flies straight on", gameObject().Path());
    } else {
        eng::Transform& t = transform();
        t.LookAt(playerPos->transform().position());
        eng::Quat q = t.rotation();
        // With x and z cleared only the turn about the vertical is left; normalizing makes it a
        // unit rotation again.
        q.x = 0;
        q.z = 0;
        t.SetRotation(glm::normalize(q));  // the heading alone: wings and nose level
    }
    SetHeight(fighter_Height);
}

// [SECTION] Frame

void F16Behaviour::OnUpdate() {
    const float dt = time().deltaTime;
    eng::Transform& t = transform();
    t.Translate(t.forward() * (speed * dt), eng::Space::World);
    // The move comes before this test, so a jet without a player still flies on, but never turns
    // back, pitches or launches.
    if (!playerPos) return;
    CheckDistance();
    if (!shootRangeReachedFlag) return;

    const Vec3 here = t.position();
    float horizontal = eng::Distance(here, PlayerAtOwnHeight());
    float e = kPitchFactor;
    if ((horizontal > kPullUpDistance && !raiseUpFlag) || here.y > kFloorHeight) {
        e = kPitchFactor;
    } else {
        raiseUpFlag = true;
        e = -kPitchFactor;
    }
    // At speed 20 and a frame of 0.02 s this is 20 × 0.02 × 0.3 = 0.12 degrees, or 6 degrees a
    // second.
    Pitch(speed * dt * e);
    if (t.position().y < kFloorHeight) {
        raiseUpFlag = true;
        Pitch(speed * dt * -kPitchFactor);
    }
    if (!shootFlag) {
        AimLaunchers();
        StartRoutine(LaunchMissile());
        // Set at once, because the routine takes seconds and would otherwise be started again
        // every frame in range.
        shootFlag = true;
    }
}

Vec3 F16Behaviour::PlayerAtOwnHeight() const {
    Vec3 p = playerPos->transform().position();
    // Taking the jet's own y makes distances to this point purely horizontal and a LookAt at it
    // level.
    return {p.x, transform().position().y, p.z};
}

void F16Behaviour::SetHeight(float y) {
    Vec3 p = transform().position();
    transform().SetPosition({p.x, y, p.z});
}

void F16Behaviour::Pitch(float degrees) {
    eng::Transform& t = transform();
    t.RotateAround(t.position(), t.right(), degrees);
}

void F16Behaviour::CheckDistance() {
    eng::Transform& t = transform();
    Vec3 p = PlayerAtOwnHeight();
    Vec3 awayFromPlayer = eng::Normalized(t.position() - playerPos->transform().position());
    // An angle under 90 degrees means the jet is moving away. After the LookAt below it faces the
    // player, so the test fails until it has passed him and is beyond the limit again.
    if (eng::Distance(t.position(), p) > limitDistance && eng::AngleBetween(t.forward(), awayFromPlayer) < 90) {
        // This must come before SetHeight: `p` lies at the old height, so aiming from the new one
        // would tilt the nose.
        t.LookAt(p);
        SetHeight(fighter_Height);
        shootFlag = false;
    }
    if (eng::Distance(t.position(), PlayerAtOwnHeight()) < shootRange) {
        shootRangeReachedFlag = true;
    } else {
        shootRangeReachedFlag = false;
        // Out of range the climb is forgotten, so it does not carry over into the next pass.
        raiseUpFlag = false;
    }
}

// [SECTION] Launch routine

void F16Behaviour::AimLaunchers() {
    // Without a player the launchers aim at a point one unit ahead of the jet.
    Vec3 player = playerPos ? playerPos->transform().position() : transform().position() + transform().forward();
    if (leftMissileLanuchPos) leftMissileLanuchPos->transform().LookAt(player);
    if (rightMissileLaunchPos) rightMissileLaunchPos->transform().LookAt(player);
}

void F16Behaviour::LaunchFrom(eng::GameObject* point) {
    if (!point || !bullet_MiniRocket) return;
    const eng::Transform& p = point->transform();
    engine().Instantiate(bullet_MiniRocket.get(), p.position(), p.rotation());
}

// The difficulty stretches the gaps but not the first second: with firePeriod 2 the missiles leave
// 1, 2.4, 3.8 and 5.2 s after the start. The launchers are aimed again before each one because jet
// and player move during the waits.
eng::Routine F16Behaviour::LaunchMissile() {
    co_await eng::WaitSeconds(1);
    AimLaunchers();
    LaunchFrom(leftMissileLanuchPos.get());
    co_await eng::WaitSeconds(kLaunchInterval * difficulty_.firePeriod);
    AimLaunchers();
    LaunchFrom(rightMissileLaunchPos.get());
    co_await eng::WaitSeconds(kLaunchInterval * difficulty_.firePeriod);
    AimLaunchers();
    LaunchFrom(leftMissileLanuchPos.get());
    co_await eng::WaitSeconds(kLaunchInterval * difficulty_.firePeriod);
    AimLaunchers();
    LaunchFrom(rightMissileLaunchPos.get());
    co_await eng::WaitSeconds(2);
}

// [SECTION] GUI pass

void F16Behaviour::OnGui() { enemy_support::DrawReticle(engine(), transform().position(), rangeTexture); }
