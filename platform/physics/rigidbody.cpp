/*
 * Passes calls on a body component to its Bullet body, which the physics world manages between
 * OnEnable and OnDisable. Queries and forces first ask Live for that body; when it is not
 * simulated, queries give a fallback and velocity changes and forces do nothing. The property
 * setters take another path: they store the field and then tell the world, so before the first
 * enable they simply change what will be read then.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"

namespace eng {

using detail::FromBt;
using detail::ToBt;

namespace {
/// The Bullet body, ready for use (mass properties flushed), or null when not simulated.
btRigidBody* Live(PhysicsWorld* world, detail::BodyState& s) {
    if (!world || !s.registered || !s.body) return nullptr;
    // Because of this flush, a force applied right after SetMass already meets the new mass.
    detail::WorldAccess::World(*world).Flush();
    return s.body.get();
}
}  // namespace

// BodyState is only declared in the header, so the constructor and destructor must be defined
// here, where its full type is known.
Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
    // Members are destroyed after this body runs, so state_ can still be read.
    if (world_ && state_->registered) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// [SECTION] State

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = Live(world_, *state_);
    return b ? FromBt(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 v) {
    // A kinematic body follows its object, so a velocity set from code is ignored.
    if (btRigidBody* b = Live(world_, *state_); b && !isKinematic) {
        b->setLinearVelocity(ToBt(v));
        // Setting zero does not wake a sleeping body.
        if (glm::dot(v, v) > 0) b->activate();
    }
}

Vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = Live(world_, *state_);
    return b ? FromBt(b->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (btRigidBody* b = Live(world_, *state_); b && !isKinematic) {
        b->setAngularVelocity(ToBt(freezeRotation ? Vec3(0) : w));
        if (glm::dot(w, w) > 0) b->activate();
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* b = Live(world_, *state_);
    return b ? FromBt(b->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    btRigidBody* b = Live(world_, *state_);
    // Bullet takes the offset from the centre of mass, in world axes, not the world point itself.
    return b ? FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition())) : Vec3(0);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Live(world_, *state_);
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    // Passing true activates even a kinematic body, which a plain activate() would skip.
    if (btRigidBody* b = Live(world_, *state_)) b->activate(true);
}

void Rigidbody::SetMass(float kg) {
    mass = kg;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool on) {
    isKinematic = on;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation = on;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity = on;
    if (world_) world_->BodyChanged(*this);
}

// [SECTION] Forces

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = Live(world_, *state_);
    if (!b || isKinematic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
        // Multiplying by the mass cancels the step's division by it: at 4 kg, an acceleration of 3
        // becomes a force of 12.
        case ForceMode::Acceleration: b->applyCentralForce(f * (1 / b->getInvMass())); break;
    }
    b->activate();
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(transform().TransformDirection(localForce), mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = Live(world_, *state_);
    if (!b || isKinematic) return;
    btVector3 f = ToBt(force);
    // The lever arm from the centre of mass; a force applied exactly there adds no spin.
    btVector3 r = ToBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, r); break;
        case ForceMode::Impulse: b->applyImpulse(f, r); break;
        case ForceMode::VelocityChange: b->applyImpulse(f * (1 / b->getInvMass()), r); break;
        case ForceMode::Acceleration: b->applyForce(f * (1 / b->getInvMass()), r); break;
    }
    b->activate();
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = Live(world_, *state_);
    if (!b || isKinematic) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        // An axis whose angular factor is 0 gains no spin.
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
        case ForceMode::Acceleration: {
            // the torque that gives this angular acceleration with the body's inertia
            btVector3 local = t * b->getWorldTransform().getBasis();
            btVector3 inv = b->getInvInertiaDiagLocal();
            // A zero inverse inertia marks an axis that cannot turn: it gets no torque, which also
            // avoids dividing by zero. With an inverse of 0.5, an angular acceleration of 3 needs
            // a torque of 6.
            btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                             inv.z() > 0 ? local.z() / inv.z() : 0);
            // The inertia is diagonal only in the body's axes, hence the way from world axes into
            // them and back.
            b->applyTorque(b->getWorldTransform().getBasis() * scaled);
            break;
        }
    }
    b->activate();
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    btRigidBody* b = Live(world_, *state_);
    if (!b || isKinematic) return;
    Vec3 com = FromBt(b->getCenterOfMassPosition());
    // The falloff uses the real centre; the lowered point below affects only the direction. With
    // force 100, radius 10 and distance 4, the falloff is 0.6 and the push 60.
    float distance = Length(com - centre);
    float falloff = 1;
    if (radius > 0) {
        if (distance >= radius) return;
        falloff = 1 - distance / radius;
    }
    Vec3 from = centre - Vec3(0, upwardsModifier, 0);
    Vec3 dir = Normalized(com - from);
    // A centre of mass exactly on the lowered point has no direction away from it, so the push
    // goes straight up.
    if (dir == Vec3(0)) dir = kVecUp;
    AddForce(dir * (force * falloff), mode);
}

}  // namespace eng
