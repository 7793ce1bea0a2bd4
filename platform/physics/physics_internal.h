// Inside the physics module: the Bullet objects behind the components.
// Only the module's .cpp files include this header.
//
// Mapping. A collider stands alone (static scenery and every trigger get a
// btCollisionObject of their own) or is a child shape of its body's compound
// shape. Every btCollisionShape we make carries its Collider in the user pointer;
// collision objects carry a role in the user index (standalone or body) and, for
// standalone ones, the Collider in the user pointer.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace eng {
namespace detail {

// [SECTION] Conversions (the game's axes are passed through unchanged)
inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

enum ObjectRole : int { kRoleNone = 0, kRoleStandalone = 1, kRoleBody = 2 };

struct BodyState;

struct ColliderState {
    ShapeDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> meshInterface;  // triangle meshes keep their index arrays here
    std::unique_ptr<btCollisionObject> standalone;           // static colliders and triggers
    BodyState* body = nullptr;  // the body it moves with (as a compound child, or a trigger following it)
    btTransform offset = btTransform::getIdentity();  // shape frame in the object's frame (the centre)
    btTransform lastPose = btTransform::getIdentity();  // standalone: world pose given to Bullet; child: pose in the body
    Vec3 lastPosition{0};           // standalone: the object's pose lastPose was made from
    Quat lastRotation{1, 0, 0, 0};
    uint32_t stamp = 0;         // last query that reported it, so each collider is reported once
    uint32_t raySkip = 0;       // terrain: the last ray that was shown not to meet it
    bool registered = false;  // built and in the world
    bool pending = false;     // enabled, to be built at the next step or query
    bool inCompound = false;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // solid colliders in the compound and triggers following it
    bool registered = false;
    bool massDirty = true;       // mass, inertia or flags must be recomputed before the next use
    bool kinematicInWorld = false;
    btTransform comOffset = btTransform::getIdentity();  // body frame in the object's frame
    Vec3 lastPosition{0};        // object pose last written or seen, to spot teleports by code
    Quat lastRotation{1, 0, 0, 0};
    btVector3 incomingLinear{0, 0, 0}, incomingAngular{0, 0, 0};  // velocity going into the last step
    btTransform before = btTransform::getIdentity();  // pose going into the last step (sweeps of fast bodies)
    float sweepRadius = 0;  // continuous collision: radius of the sphere swept along the step, 0 when off
};

/// Friend of the components: the world reaches their state through it.
struct WorldAccess {
    static ColliderState* State(Collider& c) { return c.state_.get(); }
    static const ColliderState* State(const Collider& c) { return c.state_.get(); }
    static BodyState* State(Rigidbody& b) { return b.state_.get(); }
    static const BodyState* State(const Rigidbody& b) { return b.state_.get(); }
    static PhysicsWorld::Impl& World(PhysicsWorld& w) { return *w.impl_; }
};

/// A contact or trigger pair that touched in a step.
struct Touch {
    uint64_t keyA = 0, keyB = 0;  // collider ids, keyA < keyB
    Collider* a = nullptr;
    Collider* b = nullptr;
    btVector3 point;
    btVector3 normalOnB;  // from b towards a
    float distance = 0;
    bool trigger = false;
};

struct PendingEvent {
    Ref<Collider> a, b;
    Vec3 point{0};
    Vec3 normalOnB{0, 1, 0};
    bool trigger = false;
};

struct QueryFilter {
    uint32_t layerMask = kAllLayers;
    bool triggers = true;
    const BodyState* skipBody = nullptr;
    bool (*passThrough)(const Collider&) = nullptr;  // colliders it accepts are looked through
    bool Accepts(const Collider& c) const;
};

// [SECTION] Shapes (bullet_shapes.cpp)
/// Builds the Bullet shape of a description; false when it cannot be built.
bool BuildShape(ColliderState& state, bool forMovingBody, Logger& log, const std::string& where);
/// The collider behind a collision object, or behind child `index` of a body's compound.
Collider* ColliderOf(const btCollisionObject* object, int index);
/// The collider behind a wrapper handed to a contact callback (it may be a child or a triangle).
Collider* ColliderOf(const btCollisionObjectWrapper* wrapper, int index);
/// Bullet's ray test (rayTestSingle) of a terrain object built by BuildShape, with the same
/// triangles, the same arithmetic and the same order of reports, without its grid walk's set-up and
/// its per-vertex virtual calls: only the cells under the ray's ground track's box are tested.
void RayTestTerrain(const btCollisionObject& terrain, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);
/// Unique key of a collider for pair bookkeeping.
uint64_t KeyOf(const Collider& c);

/// The nearest body in the world on an object or above it (other than `excluding`): the one its
/// colliders and wheels belong to.
Rigidbody* RegisteredBodyAbove(GameObject& object, const Rigidbody* excluding = nullptr);

/// The broadphase's pair filter: Bullet's group and mask test, and no pair of a trigger with the
/// body it follows (it overlaps that body always and reports nothing about it).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// Bullet's dispatcher, with room for the manifolds of the pair its near callback looks at
/// (physics_world.cpp), kept from pair to pair.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btManifoldArray manifolds;
};

/// Bullet's world, with two per-step chores cut to what this game uses: kinematic velocities are
/// saved from the moving bodies alone (Bullet walks every object, scenery included; a body here
/// changes kind only out of the world), and no predictive contacts are made while no body asks
/// for Bullet's own continuous collision (fast bodies are swept by SweepFastBodies instead).
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

/// One direction of a wheel's contact (the ground's normal, the tyre's forward or sideways axis):
/// what an impulse along it does to the bodies, worked out once a step for the passes.
struct ContactAxis {
    btVector3 dir{0, 0, 0};
    btVector3 bodyTurn{0, 0, 0};    // armBody × dir: the body's spin that moves the point along dir
    btVector3 bodyLinear{0, 0, 0};  // the body's velocity per unit impulse along dir
    btVector3 bodySpin{0, 0, 0};    // the body's spin per unit impulse along dir
    btVector3 groundTurn{0, 0, 0}, groundLinear{0, 0, 0}, groundSpin{0, 0, 0};  // the same for the ground body
    float gravity = 0;      // dir · gravityStep
    float denominator = 0;  // 1 / effective mass along dir, both bodies together
};

/// One grounded wheel of a driven body during a step (wheel_solver.cpp).
struct WheelContact {
    WheelCollider* wheel = nullptr;
    btRigidBody* body = nullptr;
    btRigidBody* ground = nullptr;  // a dynamic ground body takes the opposite impulses
    btRigidBody* groundMoving = nullptr;  // any ground body whose velocity counts (dynamic or kinematic)
    btVector3 point;
    btVector3 armBody, armGround{0, 0, 0};  // point less the centre of mass of the body, of groundMoving
    ContactAxis alongNormal, alongForward, alongSide;
    float tilt = 1;                   // cosine between the suspension's axis and the ground normal
    float compression = 0, rest = 0;  // units
    float spring = 0, damper = 0;     // N/unit, N·s/unit
    float stiffness = 0;              // spring × dt + damper
    float springLoad = 0;             // spring × (compression - rest), N
    float suspensionDivisor = 1;      // of the suspension impulse: 1 + dt × stiffness × denominatorUp / tilt
    float forwardCompliance = 0;      // 1 / massForward + radius² / inertia: ground speed per tyre impulse
    btVector3 gravityStep;            // the velocity this step's gravity will add, relative to the ground
    bool bumpStop = false;            // the ground is inside the wheel
    float denominatorUp = 0;          // 1 / effective mass along the ground normal
    float jUp = 0;                    // accumulated suspension impulse, N·s
    float coefForward = 0, coefSideways = 0;  // grip coefficients allowed by this step's slips
    float gripForward = 0;   // N·s, largest forward tyre impulse this step
    float gripSideways = 0;  // N·s
    float massForward = 0;   // effective mass at the contact along forward, kg
    float massSideways = 0;
    float inertia = 0;       // wheel spin inertia, kg·m²
    float radius = 0;
    float omegaFree = 0;     // spin after motor and damping, before tyre and brake, rad/s
    float brakeImpulse = 0;  // N·m·s the brake can take this step (may be infinite)
    float jForward = 0, jSideways = 0;  // accumulated tyre impulses, N·s
    float omega = 0;
};

/// What one wheel knows at the start of a step, before it looks for the ground.
struct WheelStart {
    Rigidbody* rb = nullptr;
    BodyState* bs = nullptr;
    btRigidBody* body = nullptr;
    bool drives = false;  // its body is dynamic: the wheel's forces act on it
    Vec3 up{0, 1, 0}, origin{0};
    float travel = 0, radius = 0, inertia = 0, brake = 0;
    float omega = 0;      // spin going into the step, rad/s
    float omegaFree = 0;  // spin after motor and damping, before tyre and brake
    int group = -1;       // its ray's group in the step (WheelGroup), -1 when it casts none
};

/// Broadphase entries (leaves of its trees) that a ray is offered instead of walking the trees.
struct LeafRange {
    const btDbvtNode* const* begin = nullptr;
    const btDbvtNode* const* end = nullptr;
};

/// The suspension rays of one body's wheels in a step, and the broadphase entries near them that
/// they may hit.
struct WheelGroup {
    const BodyState* body = nullptr;
    btVector3 lo, hi;  // a box round all the rays
    LeafRange leaves;
};

/// The wheel model (wheel_solver.cpp).
struct WheelSolver {
    static void Step(PhysicsWorld& world, const std::vector<WheelCollider*>& wheels, float dt);
    /// The wheel's body and what it knows before it looks for the ground.
    static WheelStart Begin(WheelCollider& w, float dt);
    /// Groups the rays of this step's wheels (`wheelStarts`) and gathers the entries near each group
    /// that its rays may hit.
    static void GatherNearLeaves(PhysicsWorld& world);
    /// Spins one wheel, casts its suspension ray among `near` and notes what it found; a grounded
    /// wheel of a driven body becomes a contact for the passes.
    static void GroundWheel(PhysicsWorld& world, WheelCollider& w, const WheelStart& s, const LeafRange& near, float dt,
                            std::vector<WheelContact>& contacts);
    /// Spin, load and slips of a grounded wheel as the passes left them.
    static void WriteContact(const WheelContact& c, float dt);
};

}  // namespace detail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsSettings s);

    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    detail::Dispatcher dispatcher;
    detail::PairFilter pairFilter;  // outlives the broadphase that asks it
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld world;
    Logger* log = nullptr;     // the engine's, once known
    Engine* engine = nullptr;  // the engine that steps the world, once known
    StepTimings timings;

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Collider*> pendingColliders, building;
    std::vector<WheelCollider*> wheels;
    std::vector<Collider*> terrains;  // registered height fields, which rays walk themselves first
    struct TerrainCrossing {
        Collider* terrain = nullptr;
        float distance = 0;  // along the ray, by our own walk
    };
    std::vector<TerrainCrossing> crossings;  // of the ray being cast

    // Rays asked for again before anything changed (several readers of one ray in a frame) are
    // answered from here. `version` counts the changes that rays could see: steps, colliders and
    // bodies built, changed or removed, ignored pairs.
    uint64_t version = 1;
    struct CachedRay {
        uint64_t version = 0;
        Vec3 origin{0}, direction{0};
        float maxDistance = 0;
        uint32_t layerMask = 0;
        bool triggers = false;
        bool (*passThrough)(const Collider&) = nullptr;
        bool hit = false;
        RaycastHit result;
    };
    std::array<CachedRay, 4> rayCache;
    size_t rayCacheNext = 0;
    bool massDirty = false;

    std::vector<detail::Touch> touching, touchingNext;
    std::vector<detail::PendingEvent> events;

    struct IgnoredPair {
        Ref<Collider> a, b;
    };
    std::vector<IgnoredPair> ignored;
    std::vector<std::pair<btCollisionObject*, btCollisionObject*>> appliedIgnores;

    std::vector<detail::WheelContact> wheelContacts;
    std::vector<detail::WheelStart> wheelStarts;
    std::vector<detail::WheelGroup> wheelGroups;
    std::vector<const btDbvtNode*> nearLeaves;  // of all wheel groups, one after the other
    std::vector<std::pair<size_t, size_t>> nearSpans;  // each group's part of nearLeaves while they are gathered
    std::vector<const btDbvtNode*> sweepLeaves;  // broadphase entries round a fast body's sweep

    btSphereShape querySphere{1};
    btCollisionObject queryObject;
    uint32_t queryStamp = 0;
    uint32_t rayStamp = 0;
    /// What the broadphase's trees were when their leaves were listed: a change of any of it may
    /// have changed them (our changes bump `version`; Bullet's own counters tell its updates).
    struct BroadphaseMark {
        uint64_t version = 0;
        const btDbvtNode* roots[2] = {nullptr, nullptr};
        int leaves[2] = {-1, -1};
        unsigned paths[2] = {0, 0};
        int parses = 0, proxies = 0;
        unsigned updates = 0;
        bool operator==(const BroadphaseMark& o) const {
            return version == o.version && roots[0] == o.roots[0] && roots[1] == o.roots[1] &&
                   leaves[0] == o.leaves[0] && leaves[1] == o.leaves[1] && paths[0] == o.paths[0] &&
                   paths[1] == o.paths[1] && parses == o.parses && proxies == o.proxies && updates == o.updates;
        }
    };
    std::vector<const btDbvtNode*> broadphaseLeaves;  // in the order the trees' ray walk meets them
    BroadphaseMark broadphaseLeavesMark;               // of the trees they were listed from

    // [SECTION] Bookkeeping (physics_world.cpp)
    Logger& Log();
    /// Notes the engine the world belongs to (its log and its fixed step).
    void Meet(Engine& e);
    /// The engine's fixed step, seconds.
    float FixedStep() const;
    /// Builds a triangle mesh's shape again for its owner's kind (other shapes stay).
    void RebuildMeshShape(Collider& c, bool forMovingBody);
    void AttachCollider(Collider& c, Rigidbody* body);
    void DetachCollider(Collider& c);
    void MakeStandalone(Collider& c);
    void AddToCompound(Collider& c, detail::BodyState& b);
    btTransform ObjectPose(const GameObject& o) const;
    btTransform BodyFrame(const detail::BodyState& b) const;
    btTransform ChildPose(const Collider& c, const detail::BodyState& b) const;
    btTransform ChildPose(const Collider& c, const btTransform& fromWorldToBody) const;
    /// Takes a body out of the world, makes its pose, kind, mass and flags from its Rigidbody and
    /// puts it back, keeping its velocity.
    void UpdateMass(detail::BodyState& b);
    /// The body and its compound's children at the object's pose.
    void PlaceBody(detail::BodyState& b);
    /// Kinematic or dynamic: flags, mass and inertia.
    void SetKind(detail::BodyState& b);
    void SetDampingAndFlags(detail::BodyState& b);
    /// Continuous collision's sweep radius (0: off).
    void SetSweepRadius(detail::BodyState& b);
    /// Builds colliders enabled since the last step and recomputes changed bodies.
    void Flush();
    void Build(Collider& c);
    void FlushMass();
    btCollisionObject* BulletObjectOf(const Collider& c) const;
    void UndoIgnores();
    void ApplyIgnores();

    // [SECTION] Step (physics_world.cpp)
    void SyncIn();
    void SweepFastBodies();
    /// False when the sweep of a sphere of `radius` from `from` to `to` surely meets nothing: every
    /// broadphase entry round it is one `cb` skips, or a terrain that offers no triangle in a box
    /// round the sweep (Bullet sweeps a terrain only against the triangles in a smaller box).
    bool SweepMayHit(const btCollisionWorld::ConvexResultCallback& cb, const btVector3& from, const btVector3& to,
                     float radius);
    void SyncOut();

    // [SECTION] Events (physics_events.cpp)
    void CollectTouches();
    void Dispatch();

    // [SECTION] Queries (physics_queries.cpp)
    /// The closest hit along a ray. Given `near`, the ray is offered those broadphase entries only
    /// (they must hold every one it can meet) instead of walking the broadphase's trees.
    bool RaycastFiltered(Vec3 origin, Vec3 direction, float maxDistance, const detail::QueryFilter& filter,
                         RaycastHit& hit, const detail::LeafRange* near = nullptr);
    /// Appends the broadphase entries whose boxes meet the box lo-hi.
    void GatherLeaves(const btVector3& lo, const btVector3& hi, std::vector<const btDbvtNode*>& out);
    /// Offers `ray` each of the entries its segment from `from` to `to` meets, as the trees' walk would,
    /// but those of the body `skip` (which the ray's filter refuses).
    void OfferLeaves(const detail::LeafRange& leaves, const btVector3& from, const btVector3& to,
                     btBroadphaseRayCallback& ray, const detail::BodyState* skip);
    /// Offers `ray` every broadphase entry along it from `from` to `to` (but those of `skip`), as
    /// btDbvtBroadphase::rayTest does and in its order.
    void WalkBroadphase(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray,
                        const detail::BodyState* skip);
    BroadphaseMark MarkOfBroadphase() const;
    /// The broadphase's leaves in the order of its trees' walks, listed again when the trees changed.
    const std::vector<const btDbvtNode*>& CurrentLeaves();
    /// Shortens a ray (unit direction) to the world's bounds; false when it misses them.
    bool ClipToWorld(Vec3 origin, Vec3 direction, float& reach);
    /// Walks the terrains along a ray, notes where it crosses them (`crossings`), shortens it to
    /// just past the nearest crossing, and marks every walked terrain so that Bullet's pass over
    /// the world skips it.
    void WalkTerrains(Vec3 origin, Vec3 direction, const detail::QueryFilter& filter, float& reach);
    bool TriggersFor(QueryTriggers q) const {
        return q == QueryTriggers::UseGlobal ? settings.queriesHitTriggers : q == QueryTriggers::Collide;
    }
};

}  // namespace eng
