// WheelCollider: a ray-cast wheel with suspension, drive, brake and tyre friction,
// acting on the Rigidbody it belongs to (the nearest one on its object or above).
//
// It is not a shape in the physics world: ray casts and overlaps do not find it, and
// it never collides; only its forces reach its body. Every physics step, per wheel:
//
// Suspension. A ray goes from the wheel's origin (`center` in its object's frame)
// down the object's -up axis, suspensionDistance + radius long, skipping the own
// body's colliders and triggers (a wheel of a kinematic body, which takes no forces,
// casts no ray and counts as having no ground). No hit: the wheel hangs at full travel
// (origin - up × suspensionDistance) and gives no force. A hit at distance h gives
// compression x = suspensionDistance + radius - h (0 = fully extended, at most
// suspensionDistance). With x0 = targetPosition × suspensionDistance (so
// targetPosition 0 is the fully extended end) the suspension pushes the body away
// from the ground, along the ground's normal at the hit point, with
//     F = spring × (x - x0) + damper × (compression speed),   never below 0,
// evaluated for the end of the step (so stiff springs stay stable), and a ground
// closer than the radius stops the body's approach there (bump stop). F is the
// wheel's load N.
//
// Spin. The wheel spins at ω (rad/s, positive rolling forward; rpm = ω·60/2π) with
// inertia I = mass × radius² / 2. The motor torque turns it, wheelDampingRate
// (N·m·s) slows it in proportion to ω, the brake torque holds it against the body
// up to the brake's strength (positive infinity locks it).
//
// Tyre. The contact frame is the wheel's forward axis (turned by steerAngle about
// up) and sideways axis, laid on the ground. Slips, with v the contact's velocity
// over the ground:
//     forward slip  = (ω·radius - v·forward) / max(|v·forward|, 1 unit/s)
//     sideways slip = v·sideways / max(|v·forward|, 1 unit/s)
// A friction curve maps |slip| to a grip coefficient: rising linearly from 0 to
// extremumValue at extremumSlip, then linearly to asymptoteValue at asymptoteSlip and
// flat beyond, times stiffness; a negative value acts as its magnitude. While the
// slip is within the extremum slip the tyre sticks: it holds any force up to
// extremumValue × stiffness × N that keeps the contact from slipping; beyond it the
// tyre slides and passes at most curve(slip) × N. The forward and sideways forces are
// bounded separately. The forward force and the wheel's spin are solved together
// (the tyre's reaction torque radius × force acts on the wheel), so drive torque
// reaches the ground as force/radius while grip lasts, and a braked wheel holds the
// body still. Forces act on the body at the hit point; a dynamic ground body gets the
// opposite forces. All wheels of a body are solved together in a few passes.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/handle.h"

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WheelSolver;
}

/// Suspension spring.
struct JointSpring {
    float spring = 35000;       ///< N per unit of compression
    float damper = 4500;        ///< N per unit/s of compression speed
    float targetPosition = 0.5f;  ///< rest point as a fraction of the travel: 0 fully extended, 1 fully compressed
};

/// Grip coefficient as a function of slip (see the header comment).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    /// Grip coefficient at a slip (magnitude).
    float Evaluate(float slip) const;
    /// Largest force coefficient the tyre may use at that slip: the peak while sticking.
    float Grip(float slip) const;
    friend bool operator==(const WheelFrictionCurve&, const WheelFrictionCurve&) = default;
};

/// The engine's default sideways curve.
WheelFrictionCurve DefaultSidewaysFriction();

// Level data writes the two structs as objects: {"spring": 5000, "damper": 45, "targetPosition": 0.1},
// {"extremumSlip": 1, "extremumValue": 5000, ...}; keys left out keep their defaults.
template <>
struct FieldTraits<JointSpring> {
    static bool Read(FieldReader& r, const Json& j, JointSpring& v);
    static void Copy(const JointSpring& s, JointSpring& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<WheelFrictionCurve> {
    static bool Read(FieldReader& r, const Json& j, WheelFrictionCurve& v);
    static void Copy(const WheelFrictionCurve& s, WheelFrictionCurve& d, const CloneMap&) { d = s; }
};

/// The ground contact of a wheel, valid while it is grounded.
struct WheelHit {
    Vec3 point{0};          ///< where the ray met the ground
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;        ///< suspension load, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Behaviour {
public:
    ENG_COMPONENT(WheelCollider)
    static void Describe(ClassBuilder<WheelCollider>& c) {
        c.Field("mass", &WheelCollider::mass);
        c.Field("radius", &WheelCollider::radius);
        c.Field("suspensionDistance", &WheelCollider::suspensionDistance);
        c.Field("center", &WheelCollider::center);
        c.Field("suspensionSpring", &WheelCollider::suspensionSpring);
        c.Field("forwardFriction", &WheelCollider::forwardFriction);
        c.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
        c.Field("motorTorque", &WheelCollider::motorTorque);
        c.Field("brakeTorque", &WheelCollider::brakeTorque);
        c.Field("steerAngle", &WheelCollider::steerAngle);
        c.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    }
    WheelCollider();
    ~WheelCollider() override;

    float mass = 20;                 ///< kg
    float radius = 0.5f;             ///< units
    float suspensionDistance = 0.3f; ///< travel, units
    Vec3 center{0};                  ///< wheel centre at full compression, object frame
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction = DefaultSidewaysFriction();
    float motorTorque = 0;           ///< N·m, positive drives forward
    float brakeTorque = 0;           ///< N·m, 0 or more; infinity locks the wheel
    float steerAngle = 0;            ///< degrees about the up axis, positive to the right
    float wheelDampingRate = 0.25f;  ///< N·m per rad/s of spin

    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    /// False when the wheel is not on the ground.
    bool GetGroundHit(WheelHit& hit) const;
    /// Where the wheel is (centre after suspension) and how it is turned (steer and spin).
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// Suspension compression of the last step, 0 (extended) .. suspensionDistance.
    float compression() const { return compression_; }
    /// How far below its origin, along -up, the suspension ray of the last step put the wheel's
    /// centre: the hit distance less the radius (below 0 when the ground is inside the wheel), or
    /// suspensionDistance when the ray found no ground. A visible wheel placed at origin - up ×
    /// drop follows the suspension without a ray of its own. False when the last step cast no
    /// ray (no step since the wheel was enabled, or a kinematic body).
    bool GetSuspensionDrop(float& drop) const;
    /// The body the wheel pushes, or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::WheelSolver;
    PhysicsWorld* world_ = nullptr;
    Ref<Rigidbody> body_;
    float omega_ = 0;        // spin, rad/s
    float rpm_ = 0;
    float spinDegrees_ = 0;  // accumulated spin for the pose
    bool grounded_ = false;
    bool rayCast_ = false;   // the last step cast the suspension ray
    float drop_ = 0;         // see GetSuspensionDrop
    float compression_ = 0;
    Vec3 wheelCenter_{0};
    WheelHit hit_;
};

}  // namespace eng
