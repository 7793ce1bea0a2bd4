// Blast helpers shared by projectiles: damage messages and pushes round a point.
//
// Dependencies: platform/core, platform/physics.
#pragma once

#include <functional>
#include <string_view>

#include "platform/math/math.h"

namespace eng {

class Collider;
class PhysicsWorld;

/// Sends `message` with `amount` to the object of every collider whose volume lies within `radius`
/// of `centre` and that `accepts` lets through: one message per collider, in the order the overlap
/// query finds them, so an object with three colliders in the blast gets three. Receivers may
/// destroy or deactivate anything. Returns the number of messages sent.
int SendBlastMessage(PhysicsWorld& world, Vec3 centre, float radius, std::string_view message, float amount,
                     const std::function<bool(const Collider&)>& accepts);

/// Pushes every dynamic body with a collider within `radius` of `centre` away from it, once per body:
/// an impulse of `force` at the centre falling to 0 at the radius, lifted by `upwardsModifier`
/// (see Rigidbody::AddExplosionForce). Returns the number of bodies pushed.
int PushBodiesInBlast(PhysicsWorld& world, Vec3 centre, float radius, float force, float upwardsModifier);

}  // namespace eng
