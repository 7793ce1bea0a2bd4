/*
 * Ties a collider's enabling, disabling and destruction to its registration in the engine's
 * physics world, and answers placement questions from the object's transform.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"

namespace eng {

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}
Collider::~Collider() {
    // A pending collider counts too, since the world still queues a raw pointer to it.
    if (world_ && (state_->registered || state_->pending)) world_->Unregister(*this);
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::Refresh() {
    if (!world_ || !state_->registered) return;
    world_->Unregister(*this);
    world_->Register(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_->body ? state_->body->owner : nullptr; }

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }

Vec3 Collider::worldCenter() const { return transform().TransformPoint(center); }

bool Collider::ContainsPoint(Vec3) const { return false; }

Vec3 Collider::ToShapeFrame(Vec3 world) const {
    // Only rotation is undone, so the result keeps world units and compares with sizes that have
    // scale applied.
    return glm::inverse(transform().rotation()) * (world - worldCenter());
}

}  // namespace eng
