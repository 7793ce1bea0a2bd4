#include "tank/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "state/protocol.h"

using eng::Vec3;

namespace {

/// Critically damped spring from `current` towards `goal` over about `smoothTime` seconds, without a
/// speed limit; `velocity` carries the rate from step to step. Never overshoots the goal.
Vec3 SmoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float k = omega * dt;
    float decay = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    Vec3 change = current - goal;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 out = goal + (change + temp) * decay;
    if (glm::dot(goal - current, out - goal) > 0) {
        out = goal;
        velocity = dt > 0 ? (out - goal) / dt : Vec3(0);
    }
    return out;
}

}  // namespace

float SmoothFollow::AngleSigned(Vec3 a, Vec3 b, Vec3 axis) {
    Vec3 cross(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    return std::atan2(glm::dot(axis, cross), glm::dot(a, b)) * 57.29578f;
}

void SmoothFollow::OnStart() {
    if (eng::GameObject* player = engine().FindWithTag(Tags::Player)) target = player;
}

void SmoothFollow::OnFixedUpdate() {
    eng::GameObject* followed = target.get();
    if (!followed) return;
    const eng::Transform& t = followed->transform();
    const Vec3 up = eng::kVecUp;
    Vec3 forward = t.forward();
    Vec3 position = t.position();

    // 1. Followed heading.
    if (firstFrame) {
        targetForward = forward;
        firstFrame = false;
    } else {
        targetForward = SmoothDamp(targetForward, forward, targetForwardVelocity, smoothing, time().fixedDeltaTime);
    }
    // 2. How far the tank turned away from the line of sight.
    angle = AngleSigned(forward, position - transform().position(), up);

    // 3.-5. Behind and above, kept clear of the ground.
    Vec3 desired = position - targetForward * distance + up * height;
    if (auto* physics = engine().Get<eng::PhysicsWorld>()) {
        eng::RaycastHit hit;
        if (physics->Raycast(desired, -up, hit, kGroundClearance)) desired = hit.point + up * kGroundClearance;
    }
    transform().SetPosition(desired);

    // 6.-7. Look at the tank, then lean into the turn.
    transform().LookAt(position + up * targetUpOffset + forward * targetForwardOffset);
    transform().SetRotation(eng::AngleAxis(-(angle * angleFollowStrength), up) * transform().rotation());
}
