/*
 * Implements the rotation and angle maths on top of GLM, taking and returning degrees and using
 * radians inside. Degenerate input such as a zero vector gets a fixed fallback where a division
 * would fail. The angle helpers build on one another: LerpAngle uses DeltaAngle, which uses
 * WrapAngle180, which uses Wrap360.
 */
#include "platform/math/math.h"

#include <algorithm>

namespace eng {

Quat AngleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len <= 0) return QuatIdentity();
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat Euler(float x, float y, float z) {
    // A quaternion product applies its right factor first, hence z stands last.
    return AngleAxis(y, kVecUp) * AngleAxis(x, kVecRight) * AngleAxis(z, kVecForward);
}

static float Wrap360(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 EulerAngles(Quat q) {
    // Decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of ±90° yaw and roll turn about the same axis, so the other branch sets roll to
    // 0 and gives yaw the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return QuatIdentity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // forward parallel to up: any right axis perpendicular to forward will do
        r = glm::cross(kVecForward, f);
        // Still zero when forward and up both run along z; x is then perpendicular to forward.
        if (glm::length(r) < 1e-6f) r = kVecRight;
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float AngleBetween(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = AngleBetween(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle <= 1e-6f) return to;
    // The share of the way to go: 30 of 90 degrees gives a third. The check above keeps the
    // divisor from being zero.
    float t = std::min(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

float WrapAngle180(float d) {
    d = Wrap360(d);
    return d > 180.0f ? d - 360.0f : d;
}

// From 350 to 10 the plain difference is -340, which wraps to 20.
float DeltaAngle(float current, float target) { return WrapAngle180(target - current); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0, 1); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float Length(Vec3 v) { return glm::length(v); }
float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

Vec3 Normalized(Vec3 v) {
    float l = glm::length(v);
    return l > 1e-9f ? v / l : Vec3(0);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float l = glm::length(d);
    if (l <= maxDelta || l < 1e-9f) return target;
    return current + d / l * maxDelta;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length but zero.
    return v - normal * (glm::dot(v, normal) / n2);
}

}  // namespace eng
