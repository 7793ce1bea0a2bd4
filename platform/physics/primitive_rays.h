// Rays against boxes, spheres and capsules, solved exactly instead of by Bullet's iterative
// convex cast (which costs a GJK run per shape and lands up to a centimetre off).
// Inside the physics module only.
#pragma once

#include <btBulletCollisionCommon.h>

namespace eng::detail {

struct PrimitiveRayHit {
    btScalar distance = 0;  // along the unit direction from the origin
    btVector3 normal{0, 1, 0};  // world space, out of the shape
};

/// Whether `shape` is one the exact tests below handle.
bool IsRayPrimitive(const btCollisionShape& shape);

/// The radius of the smallest sphere round the primitive's centre that holds it.
btScalar PrimitiveRadius(const btCollisionShape& shape);

/// False when the ray (world origin, unit direction, up to `reach`) passes clear of the ball round
/// `centre`: then it meets no shape inside the ball either. True when it may meet the ball.
bool RayMayMeetBall(const btVector3& centre, btScalar radius, const btVector3& origin, const btVector3& direction,
                    btScalar reach);

/// The first crossing of the ray (world origin, unit direction, up to `reach`) into the primitive
/// `shape` placed at `pose`. A ray that starts inside the shape does not see it.
bool RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, btScalar reach, PrimitiveRayHit& hit);

}  // namespace eng::detail
