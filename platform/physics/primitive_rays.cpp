/*
 * Finds where a ray enters a box, sphere or capsule by solving for the distance directly.
 * RayPrimitive moves the ray into the shape's own frame, hands it to one of three local solvers,
 * then checks the reach and turns the normal back to world space. PrimitiveRadius and
 * RayMayMeetBall supply a cheap bounding test that can rule a shape out first. The functions keep
 * no state, and the distances hold only for a unit direction.
 */
#include "platform/physics/primitive_rays.h"

#include <cmath>

namespace eng::detail {

namespace {

// Clips the ray against the three pairs of faces, keeping the span from the latest entry to the
// earliest exit. With half 1 on each axis, a ray from x = -3 along +x enters at 2 and would leave
// at 4, so t = 2 and axisHit = 0.
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar reach, btScalar& t,
            int& axisHit) {
    btScalar enter = 0, exit = reach;
    bool inside = true;
    axisHit = -1;
    for (int a = 0; a < 3; ++a) {
        if (o[a] < -half[a] || o[a] > half[a]) inside = false;
        // A ray parallel to these faces never crosses them, so it either misses outright or is not
        // limited by this axis; dividing would give huge or undefined distances.
        if (std::fabs(d[a]) < btScalar(1e-12)) {
            if (o[a] < -half[a] || o[a] > half[a]) return false;
            continue;
        }
        btScalar inv = 1 / d[a];
        btScalar t0 = (-half[a] - o[a]) * inv, t1 = (half[a] - o[a]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axisHit = a;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    // A start on the surface counts as inside. A true result guarantees a valid axisHit, which the
    // caller uses as an index.
    if (inside || axisHit < 0) return false;
    t = enter;
    return true;
}

bool RaySphere(const btVector3& centre, btScalar r, const btVector3& o, const btVector3& d, btScalar& t) {
    const btVector3 oc = o - centre;
    const btScalar c = oc.dot(oc) - r * r;
    if (c <= 0) return false;  // starts inside
    const btScalar b = oc.dot(d);
    const btScalar h = b * b - c;
    // With b > 0 the ray heads away from the centre; a negative h means its line misses the
    // sphere.
    if (b > 0 || h < 0) return false;
    t = -b - std::sqrt(h);
    return true;
}

/// Capsule round the segment pa-pb, in the same frame as the ray.
bool RayCapsule(const btVector3& pa, const btVector3& pb, btScalar r, const btVector3& o, const btVector3& d,
                btScalar& t, btVector3& normal) {
    const btVector3 ba = pb - pa, oa = o - pa;
    const btScalar baba = ba.dot(ba);
    // Starts inside: its distance to the segment is under the radius.
    const btScalar along = baba > 0 ? btClamped(oa.dot(ba) / baba, btScalar(0), btScalar(1)) : btScalar(0);
    if ((oa - ba * along).length2() < r * r) return false;
    const btScalar bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa), oaoa = oa.dot(oa);
    // Zero when the ray runs along the capsule's axis or the segment has no length; both cases are
    // left to the end caps.
    const btScalar a = baba - bard * bard;
    if (a > btScalar(1e-9) * baba) {
        const btScalar b = baba * rdoa - baoa * bard;
        const btScalar c = baba * oaoa - baoa * baoa - r * r * baba;
        const btScalar h = b * b - a * c;
        if (h < 0) return false;  // misses the infinite cylinder, so the caps too
        const btScalar tc = (-b - std::sqrt(h)) / a;
        // Position along the segment scaled by baba, so 0 is pa and baba is pb.
        const btScalar y = baoa + tc * bard;
        if (tc >= 0 && y > 0 && y < baba) {
            t = tc;
            normal = (oa + d * tc - ba * (y / baba)) / r;
            return true;
        }
    }
    // The side is missed or met beyond the segment's ends: the nearer end cap.
    bool any = false;
    for (const btVector3* centre : {&pa, &pb}) {
        btScalar tc = 0;
        if (RaySphere(*centre, r, o, d, tc) && (!any || tc < t)) {
            any = true;
            t = tc;
            normal = (o + d * tc - *centre) / r;
        }
    }
    return any;
}

}  // namespace

// Keep this list in step with the switches below: a type without a case there gets radius 0 and is
// never hit.
bool IsRayPrimitive(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

btScalar PrimitiveRadius(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return capsule.getHalfHeight() + capsule.getRadius();
        }
        default:
            return 0;
    }
}

bool RayMayMeetBall(const btVector3& centre, btScalar radius, const btVector3& origin, const btVector3& direction,
                    btScalar reach) {
    constexpr btScalar kSlack = 0.01f;  // units, far above the rounding of this test and of the exact ones
    // The slack makes borderline rays pass on to the exact test instead of being dropped.
    const btScalar r = radius + kSlack;
    const btVector3 toCentre = centre - origin;
    const btScalar along = toCentre.dot(direction);
    if (along < -r || along > reach + r) return false;
    return toCentre.cross(direction).length2() <= r * r;  // the cross product keeps its precision far off
}

bool RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, btScalar reach, PrimitiveRayHit& hit) {
    // In the shape's own frame.
    const btVector3 o = pose.invXform(origin);
    const btVector3 d = pose.getBasis().transpose() * direction;
    btScalar t = 0;
    btVector3 n(0, 1, 0);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            int axis = -1;
            if (!RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d, reach, t, axis))
                return false;
            n = btVector3(0, 0, 0);
            // The face entered looks against the ray's travel on that axis.
            n[axis] = d[axis] > 0 ? -1 : 1;
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            if (!RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), o, d, t))
                return false;
            n = (o + d * t).normalized();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 tip(0, 0, 0);
            // Half height excludes the caps, so the tips are the cap centres.
            tip[capsule.getUpAxis()] = capsule.getHalfHeight();
            if (!RayCapsule(-tip, tip, capsule.getRadius(), o, d, t, n)) return false;
            break;
        }
        default:
            return false;
    }
    // The sphere and capsule solvers ignore reach, so it is enforced here; hit stays untouched on
    // a miss.
    if (t < 0 || t > reach) return false;
    hit.distance = t;
    hit.normal = pose.getBasis() * n;
    return true;
}

}  // namespace eng::detail
