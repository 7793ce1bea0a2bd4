/*
 * Implements the object tree, message delivery and transforms, plus the Behaviour functions that
 * forward to the engine. The local pose is the stored truth; world values are a cache that setters
 * mark stale down the tree and that readers rebuild from the parent chain on demand. World setters
 * convert into the parent's space and store a local pose. Activation, reparenting, routines and
 * timed calls go through the Engine, which holds the state for the whole scene. Parents own
 * children and components through unique_ptr, while every object and component is also listed in
 * the engine's object table from construction or attachment until destruction.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace eng {

// [SECTION] GameObject

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {
    engine_.objects().Add(this);
}

// Children go first, while this object and its components still exist. Components leave the object
// table before they are freed, so the table holds no pointer to a freed one.
GameObject::~GameObject() {
    children_.clear();
    for (auto& c : components_) engine_.objects().Remove(c.get());
    components_.clear();
    engine_.objects().Remove(this);
}

void GameObject::SetActive(bool active) { engine_.SetObjectActive(*this, active); }

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// Only links the child: no scene flag changes and no moments run. The child's local pose now
// counts relative to this object, so any world pose it had cached is stale.
void GameObject::AdoptDetachedChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->transform_.MarkDirty();
    children_.push_back(std::move(child));
}

// Takes ownership. The engine is told last, when the component already knows its object and is in
// both the table and the component list, because code run from there may look for it.
Behaviour* GameObject::AttachComponent(std::unique_ptr<Behaviour> component) {
    Behaviour* raw = component.get();
    raw->object_ = this;
    raw->NoteDescription();
    engine_.objects().Add(raw);
    components_.push_back(std::move(component));
    engine_.ComponentAttached(*raw);
    return raw;
}

void GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
    if (!inScene_ || !activeInHierarchy_) return;
    // Indexed, with the size read again each round, because a receiver may add components and make
    // the vector reallocate, which would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* c = components_[i].get();
        auto [first, last] = c->Class().FindReceivers(name);
        const ReceiverInfo* chosen = nullptr;
        for (const ReceiverInfo* r = first; r != last; ++r) {
            if (!r->Accepts(arg)) continue;
            if (!chosen || r->param == arg.kind) chosen = r;  // an exact match beats the argument-less one
        }
        if (chosen) chosen->invoke(*c, arg);
    }
}

// Parent before children. Each child repeats the activity test, so an inactive child cuts off its
// whole branch.
void GameObject::BroadcastMessage(std::string_view name, const MessageArg& arg) {
    if (!inScene_ || !activeInHierarchy_) return;
    SendMessage(name, arg);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->BroadcastMessage(name, arg);
}

// [SECTION] Transform: local pose

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPose(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

// Keeps the rule that below a stale transform everything is stale, which makes the early return
// valid. UpdateWorld preserves it by refreshing ancestors before clearing its own flag.
void Transform::MarkDirty() {
    if (worldDirty_) return;  // descendants are already dirty too
    worldDirty_ = true;
    for (auto& ch : owner_.children_) ch->transform_.MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (const GameObject* p = owner_.parent_) {
        const Transform& pt = p->transform_;
        pt.UpdateWorld();
        worldRotation_ = glm::normalize(pt.worldRotation_ * localRotation_);
        worldScale_ = pt.worldScale_ * localScale_;
        // Scale, then rotate, then move: with an unrotated parent at x = 10 and scale 2, local x =
        // 1 gives world x = 12.
        worldPosition_ = pt.worldPosition_ + pt.worldRotation_ * (pt.worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

// [SECTION] Transform: world pose

void Transform::SetPosition(Vec3 p) {
    if (const GameObject* parent = owner_.parent_) {
        const Transform& pt = parent->transform_;
        pt.UpdateWorld();
        // Undoes the steps of UpdateWorld in reverse order: for a parent at x = 10 with scale 2,
        // world x = 12 becomes (12 - 10) / 2 = 1.
        localPosition_ = SafeDivide(glm::inverse(pt.worldRotation_) * (p - pt.worldPosition_), pt.worldScale_);
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(Quat q) {
    if (const GameObject* parent = owner_.parent_)
        localRotation_ = glm::normalize(glm::inverse(parent->transform_.rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetPose(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

// In Self space the delta is rotated but not scaled, so its length is in world units.
void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat r = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = AngleAxis(degrees, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    return SafeDivide(glm::inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    Mat4 m = glm::mat4_cast(worldRotation_);
    // Scaling the rotation's columns applies scale before rotation, so the matrix agrees with
    // TransformPoint.
    m[0] *= worldScale_.x;
    m[1] *= worldScale_.y;
    m[2] *= worldScale_.z;
    m[3] = Vec4(worldPosition_, 1);
    return m;
}

// [SECTION] Transform: tree

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose must be read before the move, since afterwards it would be computed from the
    // new parent. Scale is not restored: the local scale stays, so the world scale can change.
    Vec3 p = position();
    Quat q = rotation();
    owner_.engine().Reparent(owner_, newParent ? &newParent->owner_ : nullptr);
    MarkDirty();
    if (worldPositionStays) SetPose(p, q);
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

// Takes one name per round: "Body/Head" goes to child Body, then to its child Head. The first
// child with a matching name is followed without backtracking, inactive ones included. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : at->owner_.children_)
            if (ch->name() == part) {
                next = &ch->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = owner_.parent_;
    if (!p) return 0;
    for (size_t i = 0; i < p->children_.size(); ++i)
        if (p->children_[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* o = &owner_; o; o = o->parent_)
        if (&o->transform_ == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    GameObject* o = &owner_;
    while (o->parent_) o = o->parent_;
    return &o->transform_;
}

// [SECTION] Behaviour

Transform& Behaviour::transform() const { return object_->transform(); }
// Dereferences object_, as do the functions below that reach the engine, so they may be called
// only once the component is attached.
Engine& Behaviour::engine() const { return object_->engine(); }
const Time& Behaviour::time() const { return object_->engine().time(); }
Logger& Behaviour::log() const { return object_->engine().log(); }
void Behaviour::SetEnabled(bool on) {
    if (!object_) {  // not on an object yet (being built from level data)
        enabled_ = on;
        return;
    }
    engine().SetComponentEnabled(*this, on);
}
// Reads the enableApplied_ flag, not enabled_, which alone says nothing about whether the object
// is active.
bool Behaviour::isActiveAndEnabled() const { return enableApplied_; }
void Behaviour::StartRoutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopAllRoutines() { engine().StopRoutines(*this); }
// The rate of -1 marks a call that runs once, since ScheduledCall treats any negative rate that
// way.
void Behaviour::Invoke(std::string_view operation, float delay) { engine().ScheduleCall(*this, operation, delay, -1); }
void Behaviour::InvokeRepeating(std::string_view operation, float delay, float rate) {
    engine().ScheduleCall(*this, operation, delay, rate);
}
bool Behaviour::IsInvoking(std::string_view operation) const { return engine().IsScheduled(*this, operation); }
void Behaviour::CancelInvoke(std::string_view operation) { engine().CancelCalls(*this, operation); }
void Behaviour::CancelInvoke() { engine().CancelCalls(*this, {}); }

}  // namespace eng
