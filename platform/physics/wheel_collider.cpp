/*
 * Holds the wheel's friction curves, level data reading and component state. The component casts
 * no ray and applies no force itself: the wheel solver writes the contact, spin and suspension
 * results each physics step, and the getters hand out those last results.
 */
#include "platform/physics/wheel_collider.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

// [SECTION] Friction curve

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::abs(slip);
    float value;
    if (s <= extremumSlip) {
        // An extremum slip of 0 would divide by zero, so the curve then starts at its peak.
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // This branch needs asymptoteSlip above extremumSlip, so the divisor is positive. With the
        // default sideways curve, slip 0.35 gives t = 0.5 and a value of 0.875.
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return std::abs(value * stiffness);
}

float WheelFrictionCurve::Grip(float slip) const {
    // A sticking tyre may use the whole peak: at slip 0.1 the default sideways curve grips with 1,
    // where Evaluate gives 0.5.
    if (std::abs(slip) <= extremumSlip) return std::abs(extremumValue * stiffness);
    return Evaluate(slip);
}

WheelFrictionCurve DefaultSidewaysFriction() { return {0.2f, 1, 0.5f, 0.75f, 1}; }

// [SECTION] Level data

namespace {
template <class T>
bool ReadMembers(FieldReader& r, const Json& j, T& v, std::initializer_list<std::pair<const char*, float T::*>> members) {
    if (!j.is_object()) {
        r.Error("expected an object of numbers");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto& [name, member] : members) {
            if (it.key() != name) continue;
            known = true;
            // The read stands before "&& ok" so that it still runs after an earlier failure, and
            // one pass reports every bad key.
            ok = r.ReadFloat(it.value(), v.*member) && ok;
        }
        if (!known) {
            r.Error("unknown key \"" + it.key() + "\"");
            ok = false;
        }
    }
    return ok;
}
}  // namespace

bool FieldTraits<JointSpring>::Read(FieldReader& r, const Json& j, JointSpring& v) {
    return ReadMembers(r, j, v,
                       {{"spring", &JointSpring::spring},
                        {"damper", &JointSpring::damper},
                        {"targetPosition", &JointSpring::targetPosition}});
}

bool FieldTraits<WheelFrictionCurve>::Read(FieldReader& r, const Json& j, WheelFrictionCurve& v) {
    return ReadMembers(r, j, v,
                       {{"extremumSlip", &WheelFrictionCurve::extremumSlip},
                        {"extremumValue", &WheelFrictionCurve::extremumValue},
                        {"asymptoteSlip", &WheelFrictionCurve::asymptoteSlip},
                        {"asymptoteValue", &WheelFrictionCurve::asymptoteValue},
                        {"stiffness", &WheelFrictionCurve::stiffness}});
}

// [SECTION] Component

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    // world_ stays set after OnDisable, so Unregister is also called for a wheel that was already
    // disabled.
    if (world_) world_->Unregister(*this);
}

void WheelCollider::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Register(*this);
    // Until the first step finds the ground, the wheel is shown hanging at full travel.
    wheelCenter_ = transform().TransformPoint(center) - transform().up() * suspensionDistance;
    rayCast_ = false;
}

void WheelCollider::OnDisable() {
    if (world_) world_->Unregister(*this);
    grounded_ = false;
    // With the reference cleared, the next step after enabling searches for the body again.
    body_.reset();
}

Rigidbody* WheelCollider::attachedRigidbody() const { return body_.get(); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

bool WheelCollider::GetSuspensionDrop(float& drop) const {
    if (!rayCast_) return false;
    drop = drop_;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    position = wheelCenter_;
    // Applied from right to left: spin about the axle, then steering about up, then the object's
    // rotation. Another order would tilt the axle as the wheel rolls.
    rotation = transform().rotation() * AngleAxis(steerAngle, kVecUp) * AngleAxis(spinDegrees_, kVecRight);
}

}  // namespace eng
