// PhysicsWorld: the engine subsystem that owns the simulation (Bullet 3 underneath).
//
// Every fixed step (Time::fixedDeltaTime of game time, after the components' OnFixedUpdate) it
//   1. takes poses that code gave to objects with colliders or kinematic bodies,
//   2. runs the wheel colliders,
//   3. advances the simulation by one step,
//   4. writes the moved bodies' poses back to their objects,
//   5. hands out the contacts and trigger entries that began in this step:
//      OnContactBegin / OnTriggerEnter on the enabled components of both objects (and
//      of the bodies' objects when a collider sits on a child), once per touch.
// Events are collected first and delivered after the step, so a handler may destroy
// or deactivate anything, its own object included. An object whose destruction was
// requested gets no further events.
//
// Axes are the game's (x right, y up, z forward); gravity points down y (PhysicsSettings).
// Layers: every collider has a layer 0..31; ray casts skip kIgnoreRaycastLayer unless asked.
//
// Ray casts may be as long as they like: a ray is cut to the world's bounds, a terrain is
// walked cell by cell only up to the ray's first crossing, and a ray asked for again before
// the world changed (a step, a collider or body added, changed or removed) is answered from
// the last answer, so several readers of one ray in a frame pay for it once. (A collider's
// layer changed by code therefore shows in rays after Refresh() or the next step.)
//
// Dependencies: platform/core; Bullet only inside the .cpp files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/math/math.h"

namespace eng {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
namespace detail {
struct WorldAccess;
}

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};     ///< units/s²
    bool queriesHitTriggers = true;  ///< what QueryTriggers::UseGlobal means
    int solverIterations = 10;
};

/// Where the time of the last fixed step went (wall clock).
struct StepTimings {
    double totalSeconds = 0;       ///< the whole FixedStep
    double simulationSeconds = 0;  ///< inside Bullet's own step; the rest is ours (sync, wheels, events)
};

struct RaycastHit {
    Vec3 point{0};        ///< world point where the ray met the collider
    Vec3 normal{0, 1, 0}; ///< surface normal there, facing the ray's origin
    float distance = 0;   ///< from the ray's origin, units
    Collider* collider = nullptr;
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's physics world; installs one with default settings when there is none yet.
    static PhysicsWorld& Of(Engine& engine);

    const PhysicsSettings& settings() const;
    void SetGravity(Vec3 g);

    void FixedStep(Engine& engine, float dt) override;

    // [SECTION] Queries (they see the poses of the last step and colliders enabled since)
    /// The nearest collider along a ray within maxDistance. Colliders that contain the ray's
    /// origin are not reported. False when nothing is hit.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Raycast as if the colliders `passThrough` answers true for were not there.
    bool RaycastPast(Vec3 origin, Vec3 direction, RaycastHit& hit, bool (*passThrough)(const Collider&),
                     float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Every collider whose volume touches the sphere, each once, in no particular order.
    /// Clears `out` first; returns the count.
    int OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers);
    /// Stops (or restarts) contacts between two colliders. Colliders of one body never collide
    /// anyway; ignoring a pair on two bodies stops contacts between those two bodies. Forgotten
    /// when either collider is disabled.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

    // [SECTION] Counts and timings (diagnostics, tests and benchmarks)
    const StepTimings& lastStep() const;
    size_t bodyCount() const;
    size_t colliderCount() const;
    size_t wheelCount() const;

private:
    // The physics components register themselves; the rest of the world is physics_internal.h.
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;
    friend struct detail::WorldAccess;
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void Register(WheelCollider& w);
    void Unregister(WheelCollider& w);
    void BodyChanged(Rigidbody& b);  ///< mass, kinematic flag, gravity or rotation lock changed

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
