// Bullet's vector arithmetic four lanes at a time, for the physics module's hot loops (the wheel
// solver's passes). Each function makes the same products and sums in the same order as
// btVector3's and btMatrix3x3's own (a dot product adds x, y and z from the left), so the results
// are the same to the bit, in fewer instructions than Bullet's scalar build of them.
// The fourth lane of a vector made from Bullet's own is 0 and stays 0.
#pragma once

#include <cstring>

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace eng::detail {

using Lanes = float __attribute__((vector_size(16)));
static_assert(sizeof(btVector3::m_floats) == sizeof(Lanes));

inline Lanes ToLanes(const btVector3& v) {
    Lanes l;
    std::memcpy(&l, v.m_floats, sizeof l);
    return l;
}

inline btVector3 FromLanes(Lanes l) {
    btVector3 v;
    std::memcpy(v.m_floats, &l, sizeof l);
    return v;
}

/// a · b + c · d, each dot product summed from the left as btVector3's.
inline btScalar DotSum(Lanes a, Lanes b, Lanes c, Lanes d) {
    const Lanes p = a * b, q = c * d;
    const Lanes firsts = __builtin_shufflevector(p, q, 0, 4, 1, 5);  // p0 q0 p1 q1
    const Lanes thirds = __builtin_shufflevector(p, q, 2, 6, 3, 7);  // p2 q2 . .
    const Lanes sums = (firsts + __builtin_shufflevector(firsts, firsts, 2, 3, 0, 1)) + thirds;
    return sums[0] + sums[1];
}

inline btScalar Dot(const btVector3& a, const btVector3& b) {
    const Lanes p = ToLanes(a) * ToLanes(b);
    return p[0] + p[1] + p[2];
}

inline btVector3 Cross(const btVector3& a, const btVector3& b) {
    const Lanes x = ToLanes(a), y = ToLanes(b);
    return FromLanes(__builtin_shufflevector(x, x, 1, 2, 0, 3) * __builtin_shufflevector(y, y, 2, 0, 1, 3) -
                     __builtin_shufflevector(x, x, 2, 0, 1, 3) * __builtin_shufflevector(y, y, 1, 2, 0, 3));
}

/// m * v: the dot products of m's rows with v.
inline btVector3 Times(const btMatrix3x3& m, const btVector3& v) {
    const Lanes w = ToLanes(v);
    const Lanes p0 = ToLanes(m[0]) * w, p1 = ToLanes(m[1]) * w, p2 = ToLanes(m[2]) * w;
    const Lanes mixed = __builtin_shufflevector(p0, p1, 0, 4, 1, 5), rest = __builtin_shufflevector(p0, p1, 2, 6, 3, 7);
    const Lanes firsts = __builtin_shufflevector(mixed, p2, 0, 1, 4, 7), seconds = __builtin_shufflevector(mixed, p2, 2, 3, 5, 7);
    const Lanes thirds = __builtin_shufflevector(rest, p2, 0, 1, 6, 7);
    return FromLanes((firsts + seconds) + thirds);
}

/// The vector of the first three lanes, the fourth made 0 (a sum of products of 0 may be -0).
inline btVector3 FromXyz(Lanes l) { return FromLanes(__builtin_shufflevector(l, Lanes{}, 0, 1, 2, 4)); }

/// a * b, as btTransform's own: each row of the basis is b's rows summed with the weights of a's row.
inline btTransform Compose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& m = a.getBasis();
    const btMatrix3x3& n = b.getBasis();
    const Lanes n0 = ToLanes(n[0]), n1 = ToLanes(n[1]), n2 = ToLanes(n[2]);
    btTransform t;
    for (int i = 0; i < 3; ++i) t.getBasis()[i] = FromXyz((n0 * m[i].x() + n1 * m[i].y()) + n2 * m[i].z());
    t.setOrigin(FromLanes(ToLanes(Times(m, b.getOrigin())) + ToLanes(a.getOrigin())));
    return t;
}

}  // namespace eng::detail
