// Vectors, quaternions and angles with this game's conventions.
//
// Axes: x to the right, y up, z forward (left-handed, as the level data is written).
// Angles are degrees unless a name says radians. Euler angles apply z, then x,
// then y (roll, pitch, yaw), so Euler(0, 90, 0) turns forward (0,0,1) to the right (1,0,0).
//
// Dependencies: GLM. The rotation formulas are the same in either handedness;
// only the projection (platform/render) needs the left-handed form.
#pragma once

#include <cmath>
#include <limits>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline const Vec3 kVecRight{1, 0, 0};
inline const Vec3 kVecUp{0, 1, 0};
inline const Vec3 kVecForward{0, 0, 1};

inline Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

/// A half-line: the camera's screen rays and the physics ray casts share it.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  ///< unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Rotation of `degrees` about `axis` (any length but zero).
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
/// Euler angles in degrees (each in 0..360) of a rotation, inverse of Euler().
Vec3 EulerAngles(Quat q);
/// Rotation whose forward axis points along `forward` and whose up axis leans to `up`.
Quat LookRotation(Vec3 forward, Vec3 up = kVecUp);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Angle in degrees between two rotations.
float AngleBetween(Quat a, Quat b);
/// Angle in degrees (0..180) between two directions.
float AngleBetween(Vec3 a, Vec3 b);
/// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

/// Wraps an angle in degrees into (-180, 180].
float WrapAngle180(float degrees);
/// Shortest difference in degrees from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);  ///< t clamped to 0..1
float LerpAngle(float a, float b, float t);  ///< t clamped to 0..1, the short way round
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Length(Vec3 v);
/// Component by component v / s, with 0 where s is 0 (a point under a zero scale has no local place).
inline Vec3 SafeDivide(Vec3 v, Vec3 s) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
float Distance(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 v);  ///< zero stays zero
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);

}  // namespace eng
