// Scene objects and their transforms.
//
// A GameObject has a name, a tag, an own active flag, a Transform (local pose and
// place in the tree) and components. It is active in the scene only when it and all
// its ancestors are active. Parents own their children; the engine owns the roots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/math.h"

namespace eng {

class Engine;
class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // [SECTION] Local pose
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Euler(e)); }
    void SetLocalPose(Vec3 p, Quat q);

    // [SECTION] World pose (kept until the local pose of this object or an ancestor changes)
    Vec3 position() const {
        if (worldDirty_) UpdateWorld();
        return worldPosition_;
    }
    Quat rotation() const {
        if (worldDirty_) UpdateWorld();
        return worldRotation_;
    }
    Vec3 lossyScale() const {
        if (worldDirty_) UpdateWorld();
        return worldScale_;
    }
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Euler(e)); }
    void SetPose(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kVecForward; }
    Vec3 right() const { return rotation() * kVecRight; }
    Vec3 up() const { return rotation() * kVecUp; }

    void Translate(Vec3 delta, Space space = Space::Self);
    /// Turns by Euler angles (degrees), about the own axes or the world axes.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    /// Turns about a world axis through a world point; moves the position too.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Points the forward axis at a world point.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = kVecUp);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
    Vec3 TransformVector(Vec3 local) const { return rotation() * (lossyScale() * local); }
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    // [SECTION] Tree
    Transform* parent() const;
    /// Moves under a new parent (null: to the scene's top level). With worldPositionStays the world
    /// pose is kept, otherwise the local pose.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Finds a descendant by a path of child names ("Body/Head"); null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;  ///< true for itself too
    Transform* root();

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;

    GameObject& owner_;
    Vec3 localPosition_{0};
    Quat localRotation_ = QuatIdentity();
    Vec3 localScale_{1};
    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{0};
    mutable Quat worldRotation_ = QuatIdentity();
    mutable Vec3 worldScale_{1};
};

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs the creation and activation moments of the components that become active,
    /// deactivation their deactivation moments and ends their routines.
    void SetActive(bool active);

    /// Path of names from the top level ("Canvas/Panel/Button").
    std::string Path() const;
    /// True for objects of the scene (not template assets), until destroyed.
    bool inScene() const { return inScene_; }
    bool destroyRequested() const { return destroyRequested_; }
    /// Changes whenever this object's tree changes: an object added, removed, moved or switched on
    /// or off in it, a component added, removed, enabled or disabled in it. Never repeats within an
    /// engine, so a look-up kept beside the stamp it saw is still good while the stamp is the same.
    uint64_t treeStamp() const { return treeStamp_; }

    // [SECTION] Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds a component made elsewhere (for example by a class registry).
    Behaviour* AttachComponent(std::unique_ptr<Behaviour> component);
    /// The component as a T, or null: dynamic_cast, answered from its class's description when it can.
    template <class T>
    static T* As(Behaviour& c) {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            if (c.describedExactly_) {
                const ClassInfo& info = c.Class();
                for (const auto& [tag, yes] : info.isA)
                    if (tag == &TypeTag<T>) return yes ? static_cast<T*>(&c) : nullptr;
                const bool yes = dynamic_cast<T*>(&c) != nullptr;
                info.isA.emplace_back(&TypeTag<T>, yes);
                return yes ? static_cast<T*>(&c) : nullptr;
            }
        }
        return dynamic_cast<T*>(&c);
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = As<T>(*c)) out.push_back(t);
    }
    /// First T on this object or a descendant (active ones only unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    /// First T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() {
        for (GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    // [SECTION] Messages
    /// Calls every component of this object that has a receiver of that name (not children, not parents).
    /// No receiver is required; an inactive or destroyed object receives nothing.
    void SendMessage(std::string_view name, const MessageArg& arg = MessageArg::None());
    void SendMessage(std::string_view name, float value) { SendMessage(name, MessageArg::Float(value)); }
    void SendMessage(std::string_view name, bool value) { SendMessage(name, MessageArg::Bool(value)); }
    /// Sends the message to this object and every active descendant (a command for a whole vehicle).
    void BroadcastMessage(std::string_view name, const MessageArg& arg = MessageArg::None());

    // [SECTION] Tree (mostly through the transform)
    GameObject* parent() const { return parent_; }
    /// For builders of trees that are not in the scene yet (level data): appends a child.
    void AdoptDetachedChild(std::unique_ptr<GameObject> child);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Transform;
    friend class Engine;

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when placed in the scene
    bool inScene_ = false;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    uint64_t treeStamp_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace eng
