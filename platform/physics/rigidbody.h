// Rigidbody: puts its object (and the colliders on it and below it) under physics.
//
// The body's frame is its object's pose; its centre of mass sits at `centerOfMass`
// in that frame. A dynamic body is moved by the simulation, which writes the pose
// back to the object after every physics step; setting the object's pose from code
// teleports the body at the next step. A kinematic body follows its object and
// pushes dynamic bodies without being pushed.
//
// Inertia comes from the bounding box of the body's colliders. Forces added during
// a physics step (OnFixedUpdate) act on that step; impulses change the velocity at once.
//
// Plain field values are read when the body is enabled; use the setters to change
// them afterwards.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct BodyState;
struct WorldAccess;
}  // namespace detail

enum class ForceMode {
    Force,           ///< newtons, acting over the coming step
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< units per second, at once, whatever the mass
    Acceleration,    ///< units per second squared over the coming step, whatever the mass
};

class Rigidbody : public Behaviour {
public:
    ENG_COMPONENT(Rigidbody)
    static void Describe(ClassBuilder<Rigidbody>& c) {
        c.Field("mass", &Rigidbody::mass);
        c.Field("drag", &Rigidbody::drag);
        c.Field("angularDrag", &Rigidbody::angularDrag);
        c.Field("useGravity", &Rigidbody::useGravity);
        c.Field("isKinematic", &Rigidbody::isKinematic);
        c.Field("freezeRotation", &Rigidbody::freezeRotation);
        c.Field("centerOfMass", &Rigidbody::centerOfMass);
        c.Field("continuousCollision", &Rigidbody::continuousCollision);
    }
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;                    ///< kg
    float drag = 0;                    ///< 1/s: velocity loses drag × dt of itself every step
    float angularDrag = 0.05f;         ///< 1/s, the same for spin
    bool useGravity = true;
    bool isKinematic = false;          ///< follows its object; not moved by forces or contacts
    bool freezeRotation = false;       ///< forces and contacts never turn it
    Vec3 centerOfMass{0};              ///< in the object's frame, units
    bool continuousCollision = false;  ///< sweeps fast small bodies (shells): one that would pass through
                                       ///< something stops where it meets it, and the contact follows

    // [SECTION] State
    Vec3 velocity() const;                 ///< units per second, at the centre of mass
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;          ///< radians per second, world axes
    void SetAngularVelocity(Vec3 w);
    Vec3 worldCenterOfMass() const;
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    bool IsSleeping() const;
    void WakeUp();

    void SetMass(float kg);
    void SetKinematic(bool on);
    void SetFreezeRotation(bool on);
    void SetUseGravity(bool on);

    // [SECTION] Forces
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `centre`: full `force` at the centre, falling linearly to 0 at `radius`
    /// (radius 0: full force at any distance), along the direction from a point `upwardsModifier`
    /// units below the centre to the body's centre of mass, so a positive modifier also lifts.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldAccess;
    std::unique_ptr<detail::BodyState> state_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace eng
