// Base class of every component.
//
// The engine calls the moments below; a component overrides those it needs. Moments
// of one frame come in this order (see Engine::Tick): OnStart for components about to get
// their first fixed step or frame tick, fixed steps (OnFixedUpdate, then physics, contacts
// and triggers), OnStart for components those added, OnUpdate, due routines and scheduled
// calls, OnLateUpdate, rendering, OnGui, end-of-frame routines, destructions.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "platform/core/class_info.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/math/math.h"

namespace eng {

class Collider;  // platform/physics
class Engine;
class GameObject;
class Logger;
class Transform;

/// A contact that began this physics step, as seen from one of the two objects.
struct ContactInfo {
    GameObject* other = nullptr;          ///< the object of the other collider
    Collider* otherCollider = nullptr;
    Collider* ownCollider = nullptr;
    Vec3 point{0};                        ///< first contact point, world space
    Vec3 normal{0, 1, 0};                 ///< pointing from the other collider towards this one
    Vec3 relativeVelocity{0};
};

/// A collider that entered a trigger (or the trigger it entered), as seen from one of the two objects.
struct TriggerInfo {
    GameObject* other = nullptr;
    Collider* otherCollider = nullptr;
    Collider* ownCollider = nullptr;
};

class Behaviour : public Object {
public:
    ~Behaviour() override = default;

    virtual const ClassInfo& Class() const = 0;
    /// Default description: no fields, no receivers. Classes meant to be extended write theirs as a
    /// template (`template <class C> static void Describe(C& c)`) so derived classes can call it.
    template <class C>
    static void Describe(C&) {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;
    Logger& log() const;

    bool enabled() const { return enabled_; }
    /// Enabling runs OnEnable (and OnStart before the next fixed step or frame tick) when the object is active.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // [SECTION] Moments
    virtual void OnCreate() {}        ///< once, when the object is first active
    virtual void OnEnable() {}        ///< every activation (object active and component enabled)
    virtual void OnStart() {}         ///< once, before the first fixed step or frame tick
    virtual void OnFixedUpdate() {}   ///< every physics step (Time::fixedDeltaTime of game time)
    virtual void OnUpdate() {}        ///< every frame
    virtual void OnLateUpdate() {}    ///< every frame, after all frame ticks and routines
    virtual void OnContactBegin(const ContactInfo&) {}
    virtual void OnTriggerEnter(const TriggerInfo&) {}
    virtual void OnGui() {}           ///< the immediate-mode GUI pass
    virtual void OnDisable() {}       ///< every deactivation, and before destruction
    virtual void OnDestroy() {}       ///< once, when destroyed (if it was ever created)

    // [SECTION] Routines and scheduled calls
    /// Runs the routine at once up to its first wait; it then goes on in later frames.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    /// Calls this component's receiver `operation` after `delay` seconds of game time, once.
    void Invoke(std::string_view operation, float delay);
    /// As Invoke, then again every `rate` seconds.
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    bool IsInvoking(std::string_view operation) const;
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();

private:
    friend class Engine;
    friend class GameObject;
    /// Notes whether Class() describes this object's own class (set when it joins an object).
    void NoteDescription() {
        const ClassInfo& info = Class();
        describedExactly_ = info.type && *info.type == typeid(*this);
    }
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;        // OnCreate ran
    bool enableApplied_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;        // OnStart ran
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool describedExactly_ = false;  // Class() describes its own class, not a base's
    uint8_t moments_ = 0;  // bit per Moment: the engine lists it for that moment
    std::array<size_t, kMomentCount> listIndex_{};  // place in each moment's list of the engine
};

}  // namespace eng
