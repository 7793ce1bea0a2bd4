// PhysicsWorld: registration of components, the step, pose synchronisation.
//
// [SECTION] Construction
// [SECTION] Registration of colliders
// [SECTION] Registration of bodies and wheels
// [SECTION] Poses and mass
// [SECTION] Ignored pairs
// [SECTION] The step

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/bullet_lanes.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/terrain_collider.h"

namespace eng {

using detail::BodyState;
using detail::ColliderState;
using detail::FromBt;
using detail::ToBt;
using detail::WorldAccess;

namespace {
Logger& FallbackLog() {
    static Logger log;  // only for worlds used without an engine (never in the game)
    return log;
}

// Erases the first match and keeps the order of the rest. A value that is absent is ignored, which
// lets the unregistering code call this on lists the object may not be in, such as the terrains
// for an ordinary collider.
template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

/// Notes whether a shape offers any triangle in a box.
struct AnyTriangle : btTriangleCallback {
    // The callback has no way to stop the walk, so the flag only ever goes from false to true.
    // Each query needs a fresh object, as nothing sets it back.
    bool found = false;
    void processTriangle(btVector3*, int, int) override { found = true; }
};

// Answers from the description that Build stored, so it means something only once Build has run
// for the collider. Code that may meet pending colliders tests `registered` first.
bool IsTerrain(const Collider& c) { return WorldAccess::State(c)->desc.kind == ShapeDesc::Kind::HeightField; }

/// Whether Bullet's narrow phase would leave a body's compound and a terrain exactly as they are:
/// the pair has met before, every shape of the compound has its own (empty) contact list with the
/// terrain, the compound lies inside the terrain's box (so no list is dropped) and no triangle
/// comes near it. Most steps a tank's hull and turret ride above the ground on their wheels.
bool CompoundRidesClear(btBroadphasePair& pair, detail::Dispatcher& dispatcher) {
    // A pair without an algorithm has not been through the narrow phase yet. Bullet's default
    // callback has to make the algorithm, so such a pair must not be skipped.
    if (!pair.m_algorithm) return false;
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btBroadphaseProxy* body = pair.m_pProxy0;
    // The pair can come in either order. After the swap `a` is the compound and `body` is its
    // proxy. Two compounds, or a compound and something other than a terrain, fail the next test
    // and go to Bullet.
    if (b->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        std::swap(a, b);
        body = pair.m_pProxy1;
    }
    if (a->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE ||
        b->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE)
        return false;
    const btVector3 &lo = body->m_aabbMin, &hi = body->m_aabbMax;
    btVector3 terrainLo, terrainHi;
    b->getCollisionShape()->getAabb(b->getWorldTransform(), terrainLo, terrainHi);
    // Written as a negated chain so that a NaN bound, which fails every comparison, also sends the
    // pair to Bullet.
    if (!(terrainLo.x() <= lo.x() && terrainLo.y() <= lo.y() && terrainLo.z() <= lo.z() && hi.x() <= terrainHi.x() &&
          hi.y() <= terrainHi.y() && hi.z() <= terrainHi.z()))
        return false;
    // A scratch array kept between calls to save allocations. It has to be emptied here because
    // getAllContactManifolds appends to what is already in it.
    btManifoldArray& manifolds = dispatcher.manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    // One list per child is expected. With three shapes and only two lists, one shape has not met
    // the terrain yet and Bullet must still make its list. A list that holds contacts must go to
    // Bullet as well, to be refreshed or emptied.
    if (manifolds.size() != static_cast<const btCompoundShape*>(a->getCollisionShape())->getNumChildShapes()) return false;
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) return false;
    // the terrain's own margin, and some for rounding: the shapes' boxes lie inside the body's
    const auto* terrain = static_cast<const btConcaveShape*>(b->getCollisionShape());
    const btScalar pad = terrain->getMargin() + 0.05f;
    // The triangles are asked for in the terrain's own space. As the terrain is not rotated,
    // subtracting its origin from the world box is the whole conversion.
    const btVector3 origin = b->getWorldTransform().getOrigin();  // terrains are never turned
    AnyTriangle any;
    terrain->processAllTriangles(&any, lo - origin - btVector3(pad, pad, pad), hi - origin + btVector3(pad, pad, pad));
    return !any.found;
}

// Stands in for Bullet's callback on every overlapping pair. Returning early leaves the pair's
// algorithm and its empty contact lists untouched for the next step. The cast holds because the
// constructor installs this callback on the world's own dispatcher, so it must not be set on a
// plain btCollisionDispatcher.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (CompoundRidesClear(pair, static_cast<detail::Dispatcher&>(dispatcher))) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// [SECTION] Construction

PhysicsWorld::Impl::Impl(PhysicsSettings s)
    : settings(s), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    dispatcher.setNearCallback(&NearCallback);
    world.setGravity(ToBt(settings.gravity));
    // The solver gets at least one iteration, so a setting of zero or less still resolves
    // contacts.
    world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // Bullet brings only active objects' boxes up to date each step. Scenery sleeps (as Bullet's own
    // static bodies do), so it is neither boxed again nor paired with sleeping bodies; the world
    // updates a box itself when it moves scenery or the shapes of a body.
    world.setForceUpdateAllAabbs(false);
    // One sphere and one object serve all overlap queries. OverlapSphere changes the radius and
    // pose in place before each test, so the two belong to one query at a time.
    queryObject.setCollisionShape(&querySphere);
}

namespace {
/// Whether `trigger` is a trigger that follows the body of `body`.
bool FollowsBody(const btBroadphaseProxy* trigger, const btBroadphaseProxy* body) {
    // A trigger on a body usually overlaps that body's own shapes and would otherwise be paired
    // with it for good. The test compares BodyState pointers: the one AttachCollider stores in the
    // collider and the one Register puts in the Bullet body's user pointer.
    auto* t = static_cast<const btCollisionObject*>(trigger->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(body->m_clientObject);
    if (t->getUserIndex() != detail::kRoleStandalone || b->getUserIndex() != detail::kRoleBody) return false;
    const auto* c = static_cast<const Collider*>(t->getUserPointer());
    return c->isTrigger && WorldAccess::State(*c)->body == b->getUserPointer();
}
}  // namespace

// Both sides must accept each other's group, so one refusing mask is enough to keep a pair apart.
// The trigger test is made both ways round because the broadphase gives no promise about which
// proxy comes first.
bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    return !FollowsBody(a, b) && !FollowsBody(b, a);
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (an engine torn down in an unusual order) let go of Bullet first.
    Impl& w = *impl_;
    // The applied ignores hold plain pointers to Bullet objects, so they are taken back while
    // those objects still exist.
    w.UndoIgnores();
    for (Collider* c : w.pendingColliders) WorldAccess::State(*c)->pending = false;
    for (Collider* c : w.colliders) {
        ColliderState& s = *WorldAccess::State(*c);
        // The world keeps plain pointers to its objects, so each one leaves the world before it is
        // freed, and the object goes before the shape it points to.
        if (s.standalone) w.world.removeCollisionObject(s.standalone.get());
        s.standalone.reset();
        s.shape.reset();
        s.body = nullptr;
        s.registered = false;
    }
    for (Rigidbody* b : w.bodies) {
        BodyState& s = *WorldAccess::State(*b);
        if (s.body) w.world.removeRigidBody(s.body.get());
        s.body.reset();
        s.compound.reset();
        s.colliders.clear();
        s.registered = false;
    }
}

// Returns the engine's physics world and adds one with default settings on first use. Meet gives
// the new world its engine at once, so the log and the fixed step length come from there.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (PhysicsWorld* w = engine.Get<PhysicsWorld>()) return *w;
    PhysicsWorld* w = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    w->impl_->Meet(engine);
    return *w;
}

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->settings.gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Each body carries its own copy of gravity, so all are marked and read it again at the next
    // flush. That flush also activates the moving ones, so a body asleep on the ground feels the
    // new gravity too.
    for (Rigidbody* b : impl_->bodies) BodyChanged(*b);
}

const StepTimings& PhysicsWorld::lastStep() const { return impl_->timings; }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::wheelCount() const { return impl_->wheels.size(); }

Logger& PhysicsWorld::Impl::Log() { return log ? *log : FallbackLog(); }

void PhysicsWorld::Impl::Meet(Engine& e) {
    engine = &e;
    if (!log) log = &e.log();
}

// A world without an engine uses the default step of Time. SetDampingAndFlags depends on this
// length, so drag is exact only for steps of this size.
float PhysicsWorld::Impl::FixedStep() const { return engine ? engine->time().fixedDeltaTime : Time{}.fixedDeltaTime; }

// [SECTION] Registration of colliders

void PhysicsWorld::Register(Collider& c) {
    Impl& w = *impl_;
    w.Meet(c.engine());
    ColliderState& s = *WorldAccess::State(c);
    // Registering twice has no effect, whether the collider is still waiting or already built.
    if (s.registered || s.pending) return;
    // Built at the next step or query, so code that adds a collider can set its size first.
    s.pending = true;
    w.pendingColliders.push_back(&c);
}

void PhysicsWorld::Impl::Build(Collider& c) {
    ColliderState& s = *WorldAccess::State(c);
    s.desc = c.Shape();
    // Such a collider ends up neither pending nor registered. Unregister then has nothing to take
    // apart, and registering it again makes another attempt.
    if (s.desc.kind == ShapeDesc::Kind::None) return;  // the collider said why
    // The centre is scaled axis by axis but not rotated, since the object's rotation is applied
    // when the offset is joined to its pose. A centre of (0, 1, 0) under a scale of 2 gives an
    // offset of (0, 2, 0).
    s.offset = btTransform(btQuaternion::getIdentity(), ToBt(c.center * c.transform().lossyScale()));
    if (s.desc.kind == ShapeDesc::Kind::HeightField) {
        const HeightField& f = *s.desc.heightField;
        // Bullet puts the origin of a height field in the middle of its box, while the object's
        // position is the field's corner. The unit added above and below cancels out: heights from
        // 0 to 20 give (-1 + 21) / 2 = 10, and a field of 100 by 100 then gets the offset (50, 10,
        // 50).
        float midHeight = (f.minHeight() - 1.0f + f.maxHeight() + 1.0f) * 0.5f;
        s.offset.setOrigin(btVector3(f.size().x * 0.5f, midHeight, f.size().z * 0.5f));
    }
    // Only registered bodies are found. If the body comes later, its own Register picks up the
    // colliders below it. Terrains stay standalone even under a body.
    Rigidbody* body = IsTerrain(c) ? nullptr : detail::RegisteredBodyAbove(c.gameObject());
    bool moving = body && !body->isKinematic;
    if (!detail::BuildShape(s, moving, Log(), c.gameObject().Path())) return;
    s.shape->setUserPointer(&c);
    s.registered = true;
    colliders.push_back(&c);
    if (IsTerrain(c)) terrains.push_back(&c);
    AttachCollider(c, body);
}

void PhysicsWorld::Impl::Flush() {
    // RaycastPast reuses a cached answer only while the version stands, so anything that changes
    // what a ray can meet has to raise it. Here it is raised before any shape is built or any body
    // moves.
    if (!pendingColliders.empty() || massDirty) ++version;
    if (!pendingColliders.empty()) {
        // The queue is swapped out first, so a collider registered while these are being built
        // lands in the other vector and waits for the next flush instead of changing the one being
        // walked. Entries whose pending flag was cleared in the meantime are passed over.
        building.swap(pendingColliders);
        for (Collider* c : building) {
            ColliderState& s = *WorldAccess::State(*c);
            if (!s.pending) continue;
            s.pending = false;
            Build(*c);
        }
        building.clear();
    }
    // Comes after the building, because attaching a collider to a body marks that body's mass for
    // renewal.
    FlushMass();
}

void PhysicsWorld::Unregister(Collider& c) {
    Impl& w = *impl_;
    ++w.version;
    ColliderState& s = *WorldAccess::State(c);
    // A waiting collider has no shape and no Bullet object yet, so leaving the queue is all it
    // needs.
    if (s.pending) {
        s.pending = false;
        EraseValue(w.pendingColliders, &c);
        return;
    }
    if (!s.registered) return;
    // Detaching may free a Bullet object that the applied ignores point to, so they are undone
    // first. They are applied again at the end from the pairs that remain, with this collider's
    // own pairs dropped in between.
    w.UndoIgnores();
    std::erase_if(w.ignored, [&](const Impl::IgnoredPair& p) { return p.a.get() == &c || p.b.get() == &c; });
    w.DetachCollider(c);
    s.shape.reset();
    s.meshInterface.reset();
    s.registered = false;
    EraseValue(w.colliders, &c);
    EraseValue(w.terrains, &c);
    w.ApplyIgnores();
}

// Looks at the object itself first and then at each parent, so the nearest registered body wins.
// Returns null when there is none up to the root.
Rigidbody* detail::RegisteredBodyAbove(GameObject& object, const Rigidbody* excluding) {
    for (GameObject* o = &object; o; o = o->parent()) {
        for (auto& comp : o->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()))
                if (b != excluding && WorldAccess::State(*b)->registered) return b;
    }
    return nullptr;
}

void PhysicsWorld::Impl::RebuildMeshShape(Collider& c, bool forMovingBody) {
    // A triangle mesh is its triangles on scenery and kinematic bodies and its convex hull on a
    // moving body, so it is built again when its owner changes kind.
    ColliderState& s = *WorldAccess::State(c);
    // Other kinds keep their shape whatever owns them. The collider must be detached before the
    // call, because a compound or standalone object holds a plain pointer to the shape replaced
    // here. The new shape needs its user pointer set again.
    if (s.desc.kind != ShapeDesc::Kind::TriangleMesh) return;
    if (detail::BuildShape(s, forMovingBody, Log(), c.gameObject().Path())) s.shape->setUserPointer(&c);
}

void PhysicsWorld::Impl::AttachCollider(Collider& c, Rigidbody* body) {
    ColliderState& s = *WorldAccess::State(c);
    if (!body) {
        MakeStandalone(c);
        return;
    }
    BodyState& b = *WorldAccess::State(*body);
    // Set before MakeStandalone, because adding a trigger to the world can ask the pair filter at
    // once, and FollowsBody reads this pointer to keep the trigger from pairing with its own body.
    s.body = &b;
    b.colliders.push_back(&c);
    if (c.isTrigger)
        MakeStandalone(c);  // a trigger never pushes; it follows its body as a separate object
    else
        AddToCompound(c, b);
    b.massDirty = true;
    massDirty = true;
}

// Takes the collider out of Bullet but keeps its description, shape and registered flag, so the
// callers can attach it elsewhere, rebuilding a mesh in between. Ignores must have been undone
// already, since the standalone object is freed here.
void PhysicsWorld::Impl::DetachCollider(Collider& c) {
    ColliderState& s = *WorldAccess::State(c);
    if (s.standalone) {
        world.removeCollisionObject(s.standalone.get());
        s.standalone.reset();
    }
    if (s.body) {
        BodyState& b = *s.body;
        if (s.inCompound) {
            b.compound->removeChildShape(s.shape.get());
            // A newly registered body has no broadphase handle until UpdateMass first adds it to
            // the world. Until then it has no pairs to clean and no box to refresh.
            if (b.body && b.body->getBroadphaseHandle()) {
                // contact caches still name the old child indices
                world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                                     &dispatcher);
                world.updateSingleAabb(b.body.get());
            }
        }
        EraseValue(b.colliders, &c);
        b.massDirty = true;
        massDirty = true;
    }
    s.inCompound = false;
    s.body = nullptr;
}

void PhysicsWorld::Impl::MakeStandalone(Collider& c) {
    ColliderState& s = *WorldAccess::State(c);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(s.shape.get());
    o->setUserPointer(&c);
    o->setUserIndex(detail::kRoleStandalone);
    o->setFriction(c.friction);
    o->setRestitution(c.bounciness);
    btTransform pose = ObjectPose(c.gameObject()) * s.offset;
    // A terrain takes only the position of its object. Rotation is left out, which the code that
    // converts boxes to terrain space by subtracting an origin relies on.
    if (IsTerrain(c)) pose = btTransform(btQuaternion::getIdentity(), ToBt(c.transform().position()) + s.offset.getOrigin());
    o->setWorldTransform(pose);
    // SyncIn compares against these three to skip objects that have not moved, so they must
    // describe the pose the object was given here.
    s.lastPose = pose;
    s.lastPosition = c.transform().position();
    s.lastRotation = c.transform().rotation();
    int group, mask;
    if (c.isTrigger) {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Unlike scenery, a trigger stays active, so its box is renewed each step and it still
        // pairs with bodies that sleep.
        o->setActivationState(DISABLE_DEACTIVATION);
        group = btBroadphaseProxy::SensorTrigger;
        // AllFilter has every bit set, so the XOR clears bits: with 2 for static and 16 for
        // triggers, -1 becomes -19. Triggers therefore pair with neither scenery nor other
        // triggers.
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ btBroadphaseProxy::SensorTrigger;
    } else {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);  // see the constructor
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    world.addCollisionObject(o.get(), group, mask);
    s.standalone = std::move(o);
}

void PhysicsWorld::Impl::AddToCompound(Collider& c, BodyState& b) {
    ColliderState& s = *WorldAccess::State(c);
    s.lastPose = ChildPose(c, b);
    b.compound->addChildShape(s.lastPose, s.shape.get());
    s.inCompound = true;
    if (b.body && b.body->getBroadphaseHandle()) {
        // A new child changes what the compound's cached contact algorithms were made for, so they
        // are dropped and made anew. The box is refreshed by hand because a sleeping body would
        // keep its old one.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(b.body.get());
    }
}

// [SECTION] Registration of bodies and wheels

void PhysicsWorld::Register(Rigidbody& rb) {
    Impl& w = *impl_;
    ++w.version;
    w.Meet(rb.engine());
    BodyState& b = *WorldAccess::State(rb);
    if (b.registered) return;
    b.owner = &rb;
    b.registered = true;
    b.compound = std::make_unique<btCompoundShape>(true, 4);
    b.comOffset = btTransform(btQuaternion::getIdentity(), ToBt(rb.centerOfMass));
    // The mass of 1 is a placeholder until UpdateMass sets the real one and adds the body to the
    // world. There is no motion state: SyncIn and SyncOut carry the poses across.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kRoleBody);
    b.body->setWorldTransform(w.BodyFrame(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.lastPosition = rb.transform().position();
    b.lastRotation = rb.transform().rotation();
    // Records the kind the mesh shapes below are built for. If isKinematic is changed before the
    // first flush, FlushMass sees the difference and builds them again.
    b.kinematicInWorld = rb.isKinematic;
    w.bodies.push_back(&rb);

    // Colliders already in the world below this body now move with it.
    std::vector<Collider*> below;
    rb.gameObject().GetComponentsInChildren<Collider>(below);
    w.UndoIgnores();
    for (Collider* c : below) {
        ColliderState& s = *WorldAccess::State(*c);
        // Pending colliders are left out because Build will find this body by itself. A collider
        // with another registered body nearer to it stays with that one.
        if (!s.registered || IsTerrain(*c) || detail::RegisteredBodyAbove(c->gameObject()) != &rb) continue;
        w.DetachCollider(*c);
        if (!rb.isKinematic) w.RebuildMeshShape(*c, true);
        w.AttachCollider(*c, &rb);
    }
    // Mass and flags are read at the next step or query, so code may set them after adding the body.
    b.massDirty = true;
    w.massDirty = true;
    w.ApplyIgnores();
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    Impl& w = *impl_;
    ++w.version;
    BodyState& b = *WorldAccess::State(rb);
    if (!b.registered) return;
    w.UndoIgnores();
    // A copy, because DetachCollider erases each collider from the body's own list. It also still
    // names them once the body is gone and they need a new owner.
    std::vector<Collider*> members = b.colliders;
    for (Collider* c : members) w.DetachCollider(*c);
    w.world.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    b.registered = false;
    EraseValue(w.bodies, &rb);
    // The colliders fall back to an outer body or become scenery.
    for (Collider* c : members) {
        Rigidbody* outer = detail::RegisteredBodyAbove(c->gameObject(), &rb);
        if (!outer || outer->isKinematic) w.RebuildMeshShape(*c, false);
        w.AttachCollider(*c, outer);
    }
    w.ApplyIgnores();
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    BodyState& b = *WorldAccess::State(rb);
    if (!b.registered) return;
    // Two flags: the body's says which one to renew, the world's lets FlushMass return at once
    // when there is nothing to do. Several changes before a flush cost a single update.
    b.massDirty = true;
    impl_->massDirty = true;
}

void PhysicsWorld::Register(WheelCollider& wheel) {
    Impl& w = *impl_;
    w.Meet(wheel.engine());
    // A wheel listed twice would be handed to the wheel solver twice in a step, so a repeated
    // registration is ignored.
    if (std::find(w.wheels.begin(), w.wheels.end(), &wheel) == w.wheels.end()) w.wheels.push_back(&wheel);
}

void PhysicsWorld::Unregister(WheelCollider& wheel) { EraseValue(impl_->wheels, &wheel); }

// [SECTION] Poses and mass

btTransform PhysicsWorld::Impl::ObjectPose(const GameObject& o) const {
    return ToBt(o.transform().position(), o.transform().rotation());
}

btTransform PhysicsWorld::Impl::BodyFrame(const BodyState& b) const {
    // Bullet places a body by its centre of mass, so its frame is the object's pose moved by that
    // offset. An unrotated object at (10, 0, 0) with its centre of mass at (0, -0.5, 0) gets a
    // frame at (10, -0.5, 0). SyncOut undoes this with the inverse.
    return detail::Compose(ObjectPose(b.owner->gameObject()), b.comOffset);
}

btTransform PhysicsWorld::Impl::ChildPose(const Collider& c, const BodyState& b) const {
    return ChildPose(c, BodyFrame(b).inverse());
}

btTransform PhysicsWorld::Impl::ChildPose(const Collider& c, const btTransform& fromWorldToBody) const {
    // Goes from the collider's space to the world and from there into the body's frame. With the
    // centre of mass half a unit below the object, a shape at the object's origin lands at (0,
    // 0.5, 0). The inverse is passed in so SyncIn can make it once for all children.
    return detail::Compose(detail::Compose(fromWorldToBody, ObjectPose(c.gameObject())), WorldAccess::State(c)->offset);
}

void PhysicsWorld::Impl::UpdateMass(BodyState& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    // The body leaves the world while its kind changes, because Bullet files it by group, mask and
    // static flag when it is added. A body not yet in the world has no handle and skips this.
    if (body.getBroadphaseHandle()) world.removeRigidBody(&body);
    btVector3 linear = body.getLinearVelocity(), angular = body.getAngularVelocity();
    if (rb.isKinematic) linear = angular = btVector3(0, 0, 0);
    // The order matters: SetKind derives the inertia from the compound's bounds, which PlaceBody
    // has just renewed, and the world inertia tensor needs both the new mass and the new
    // orientation.
    PlaceBody(b);
    SetKind(b);
    SetDampingAndFlags(b);
    SetSweepRadius(b);
    body.updateInertiaTensor();
    if (rb.isKinematic) {
        world.addRigidBody(&body, btBroadphaseProxy::KinematicFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
        world.addRigidBody(&body);
        body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    }
    // Velocities read before the change are put back, so altering mass or drag in flight does not
    // stop a body. A kinematic body gets zero and so carries no old speed when it later becomes a
    // moving one.
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    b.kinematicInWorld = rb.isKinematic;
    b.massDirty = false;
}

void PhysicsWorld::Impl::PlaceBody(BodyState& b) {
    // The body takes its object's current pose; its shapes keep their place in the object.
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    b.comOffset = btTransform(btQuaternion::getIdentity(), ToBt(rb.centerOfMass));
    btTransform frame = BodyFrame(b);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    b.lastPosition = rb.transform().position();
    b.lastRotation = rb.transform().rotation();
    for (Collider* c : b.colliders) {
        ColliderState& s = *WorldAccess::State(*c);
        if (!s.inCompound) continue;
        s.lastPose = ChildPose(*c, b);
        // The child is looked up by its shape because indices do not last: removing a child moves
        // the last one into the gap. The bounds are left alone here and recalculated once after
        // the loop.
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
            if (b.compound->getChildShape(i) == s.shape.get()) b.compound->updateChildTransform(i, s.lastPose, false);
    }
    b.compound->recalculateLocalAabb();
}

void PhysicsWorld::Impl::SetKind(BodyState& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    // Both kind bits are cleared first, since Bullet marks a body of zero mass as static and a
    // body may change kind in either direction.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
        return;
    }
    body.setCollisionFlags(flags);
    // Bullet takes a mass of zero to mean an immovable body, so a moving one keeps at least this
    // much.
    float mass = std::max(rb.mass, 1e-4f);
    // A cube of side 1 has mass * (1 + 1) / 12 about each axis, which is mass / 6: a mass of 12
    // gives 2.
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube when there is no shape yet
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    // Bullet ignores an ordinary state change while deactivation is disabled, as it was for the
    // kinematic body, so the state has to be forced.
    if (b.kinematicInWorld) body.forceActivationState(ACTIVE_TAG);  // it may sleep again
    body.activate(true);
}

void PhysicsWorld::Impl::SetDampingAndFlags(BodyState& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    // Drag as "lose drag × dt of the velocity every step": Bullet's damping is a fraction per second.
    const float dt = FixedStep();
    // With a drag of 1 and a step of 0.02 the speed kept per step is 1 / 1.02, about 0.98. Over 50
    // steps that leaves about 0.37, so the damping is about 0.63, and Bullet's own per-step power
    // brings it back to 0.98. Negative drag counts as none.
    auto perSecond = [dt](float drag) { return 1.0f - std::pow(1.0f / (1.0f + std::max(drag, 0.0f) * dt), 1.0f / dt); };
    body.setDamping(perSecond(rb.drag), perSecond(rb.angularDrag));
    body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    if (!b.colliders.empty()) {
        // Bullet sees the compound as one object with one friction, so the first collider attached
        // to the body speaks for all of them.
        body.setFriction(b.colliders.front()->friction);
        body.setRestitution(b.colliders.front()->bounciness);
    }
}

void PhysicsWorld::Impl::SetSweepRadius(BodyState& b) {
    // Bullet sweeps only single convex shapes; our bodies are compounds, so the world sweeps them itself.
    Rigidbody& rb = *b.owner;
    b.sweepRadius = 0;
    if (rb.continuousCollision && !rb.isKinematic && b.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // For a body 2 by 1 by 4 the half sizes are 1, 0.5 and 2, so the radius is half of 0.5,
        // that is 0.25. The floor keeps very flat bodies sweepable, while a radius of 0 means the
        // body is not swept at all.
        b.sweepRadius = std::max(0.5f * std::min({half.x(), half.y(), half.z()}), 0.01f);  // half: it stops inside, touching
    }
}

void PhysicsWorld::Impl::FlushMass() {
    if (!massDirty) return;
    massDirty = false;
    for (Rigidbody* rb : bodies) {
        BodyState& b = *WorldAccess::State(*rb);
        if (!b.massDirty) continue;
        // Read before UpdateMass, which overwrites kinematicInWorld with the new kind.
        bool meshesChange = b.kinematicInWorld != rb->isKinematic;
        UpdateMass(b);
        if (!meshesChange) continue;
        UndoIgnores();
        // Walks a copy, because detaching and attaching take each collider out of the body's list
        // and append it again.
        for (Collider* c : std::vector<Collider*>(b.colliders)) {
            if (WorldAccess::State(*c)->desc.kind != ShapeDesc::Kind::TriangleMesh) continue;
            DetachCollider(*c);
            RebuildMeshShape(*c, !rb->isKinematic);
            AttachCollider(*c, rb);
        }
        // A second time, because the first ran with the old mesh shapes: inertia and sweep radius
        // depend on the new ones.
        UpdateMass(b);
        ApplyIgnores();
    }
}

btCollisionObject* PhysicsWorld::Impl::BulletObjectOf(const Collider& c) const {
    const ColliderState& s = *WorldAccess::State(c);
    // A trigger on a body has both a standalone object and a body, and its own object is the one
    // that stands for it. Null means the collider is not attached to anything at the moment.
    if (s.standalone) return s.standalone.get();
    if (s.body && s.inCompound) return s.body->body.get();
    return nullptr;
}

// [SECTION] Ignored pairs

void PhysicsWorld::Impl::UndoIgnores() {
    // These are plain pointers, so this has to run before any of the objects is freed. Whoever
    // detaches colliders calls it first and calls ApplyIgnores when done.
    for (auto& [a, b] : appliedIgnores) {
        a->setIgnoreCollisionCheck(b, false);
        b->setIgnoreCollisionCheck(a, false);
    }
    appliedIgnores.clear();
}

void PhysicsWorld::Impl::ApplyIgnores() {
    UndoIgnores();
    for (const IgnoredPair& p : ignored) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        btCollisionObject* oa = BulletObjectOf(*a);
        btCollisionObject* ob = BulletObjectOf(*b);
        // Bullet ignores whole objects, not single shapes. Two colliders in the same compound
        // share one object and need nothing, while ignoring one shape of a body ignores the entire
        // body against the other object.
        if (!oa || !ob || oa == ob) continue;
        // Ordering by address gives each pair a single form, so hull against wall and wall against
        // turret of the same body are recognised as one and applied once.
        if (oa > ob) std::swap(oa, ob);
        bool known = false;
        for (auto& q : appliedIgnores) known = known || (q.first == oa && q.second == ob);
        if (known) continue;
        oa->setIgnoreCollisionCheck(ob, true);
        ob->setIgnoreCollisionCheck(oa, true);
        appliedIgnores.emplace_back(oa, ob);
        // drop a contact already under way between them
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(oa->getBroadphaseHandle(), &dispatcher);
    }
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& w = *impl_;
    // Colliders added just before this call are still pending, and the registered test below would
    // turn them away. The flush builds them first.
    w.Flush();
    ++w.version;
    // Any earlier entry is removed in either order, so repeated calls leave at most one, and a
    // call with `ignore` false needs no more than this.
    std::erase_if(w.ignored, [&](const Impl::IgnoredPair& p) {
        return (p.a.get() == &a && p.b.get() == &b) || (p.a.get() == &b && p.b.get() == &a);
    });
    if (ignore && WorldAccess::State(a)->registered && WorldAccess::State(b)->registered)
        w.ignored.push_back({&a, &b});
    w.ApplyIgnores();
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    for (const Impl::IgnoredPair& p : impl_->ignored)
        if ((p.a.get() == &a && p.b.get() == &b) || (p.a.get() == &b && p.b.get() == &a)) return true;
    return false;
}

// [SECTION] The step

void detail::DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
    }
}

void detail::DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            // One body with a motion threshold is enough to need Bullet's full pass, which covers
            // all bodies at once.
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    // what Bullet's pass leaves behind when it makes no contact
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

void PhysicsWorld::Impl::SyncIn() {
    Flush();
    for (Rigidbody* rb : bodies) {
        BodyState& b = *WorldAccess::State(*rb);
        btRigidBody& body = *b.body;
        const Transform& t = rb->transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        btTransform frame, toBody;  // BodyFrame(b) and its inverse, each made once when first needed
        bool haveFrame = false, haveToBody = false;
        auto bodyFrame = [&]() -> const btTransform& {
            // The same frame BodyFrame gives, made from the pose already read above so the
            // transform is not asked twice.
            if (!haveFrame) frame = detail::Compose(ToBt(p, q), b.comOffset);
            haveFrame = true;
            return frame;
        };
        if (rb->isKinematic) {
            body.setWorldTransform(bodyFrame());  // Bullet derives the kinematic velocity from the move
        } else if (p != b.lastPosition || q != b.lastRotation) {
            // The pose differs from the one SyncOut stored, so other code moved the object. The
            // body is placed there directly, keeping its velocity, and the interpolation pose
            // follows so that no motion is derived from the jump. It is woken because its old
            // support may be gone.
            body.setWorldTransform(bodyFrame());
            body.setInterpolationWorldTransform(bodyFrame());
            body.activate(true);
        }
        b.lastPosition = p;
        b.lastRotation = q;
        // children that turned or moved inside the body (a turret) carry their shapes along
        bool moved = false;
        for (Collider* c : b.colliders) {
            ColliderState& s = *WorldAccess::State(*c);
            // A collider on the body's own object cannot move relative to it. Its place depends on
            // the offset of the centre of mass, which PlaceBody handles.
            if (!s.inCompound || &c->gameObject() == &rb->gameObject()) continue;
            if (!haveToBody) toBody = bodyFrame().inverse();
            haveToBody = true;
            btTransform rel = ChildPose(*c, toBody);
            if (rel == s.lastPose) continue;
            for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
                if (b.compound->getChildShape(i) == s.shape.get()) b.compound->updateChildTransform(i, rel, false);
            s.lastPose = rel;
            moved = true;
        }
        if (moved) {
            b.compound->recalculateLocalAabb();
            world.updateSingleAabb(&body);
        }
    }
    for (Collider* c : colliders) {
        ColliderState& s = *WorldAccess::State(*c);
        if (!s.standalone) continue;
        // Most standalone colliders are scenery that never moves: their pose is made again only
        // when their object moved.
        const Vec3 p = c->transform().position();
        const Quat q = c->transform().rotation();
        if (p == s.lastPosition && q == s.lastRotation) continue;
        s.lastPosition = p;
        s.lastRotation = q;
        btTransform pose = IsTerrain(*c) ? btTransform(btQuaternion::getIdentity(),
                                                       ToBt(c->transform().position()) + s.offset.getOrigin())
                                         : detail::Compose(ObjectPose(c->gameObject()), s.offset);
        if (pose == s.lastPose) continue;
        s.standalone->setWorldTransform(pose);
        s.lastPose = pose;
        // The step does not renew the box of sleeping scenery, so without this a moved wall would
        // still be looked for in its old place.
        world.updateSingleAabb(s.standalone.get());
    }
}

namespace {
/// The first thing a fast body's sweep meets, skipping the body itself, triggers and ignored pairs.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me(self) {}
    const btCollisionObject* me;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The response test leaves out triggers, which would otherwise stop a fast body in
        // mid-air.
        if (other == me || !other->hasContactResponse() || !ClosestConvexResultCallback::needsCollision(proxy))
            return false;
        return me->checkCollideWith(other) && other->checkCollideWith(me);
    }
};

}  // namespace

// A cheap test before the costly sweep, on one box round the whole path. False means the sweep can
// be skipped; true only means that something may be in the way. The callback's filter group and
// mask must be set before the call, as needsCollision reads them.
bool PhysicsWorld::Impl::SweepMayHit(const btCollisionWorld::ConvexResultCallback& cb, const btVector3& from,
                                     const btVector3& to, float radius) {
    const btScalar reach = radius + 0.05f;  // the margin covers rounding in Bullet's own boxes
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= btVector3(reach, reach, reach);
    hi += btVector3(reach, reach, reach);
    sweepLeaves.clear();
    GatherLeaves(lo, hi, sweepLeaves);
    for (const btDbvtNode* leaf : sweepLeaves) {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (!cb.needsCollision(proxy)) continue;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        // For any other shape the overlap of boxes is reason enough to sweep. A terrain's box
        // covers all the air above low ground, so it counts only if a triangle lies near the path.
        if (shape->getShapeType() != TERRAIN_SHAPE_PROXYTYPE) return true;
        const btVector3& origin = object->getWorldTransform().getOrigin();  // terrains are never turned
        AnyTriangle any;
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&any, lo - origin, hi - origin);
        if (any.found) return true;
    }
    return false;
}

void PhysicsWorld::Impl::SweepFastBodies() {
    // A body that moved further in one step than its sweep radius is swept from where it was;
    // if it passed through something it is put back where it touched, so the next step sees the contact.
    for (Rigidbody* rb : bodies) {
        BodyState& b = *WorldAccess::State(*rb);
        if (b.sweepRadius <= 0 || !b.body->isActive()) continue;
        btTransform to = b.body->getWorldTransform();
        btVector3 motion = to.getOrigin() - b.before.getOrigin();
        // Squares are compared to avoid a root. With a radius of 0.25, a body at 60 units per
        // second moves 1.2 units in 0.02 s, and 1.44 is more than 0.0625, so it is swept.
        if (motion.length2() <= b.sweepRadius * b.sweepRadius) continue;
        btSphereShape sphere(b.sweepRadius);
        // Both ends use the final rotation, so the sphere only slides along the path and does not
        // turn.
        btTransform from(to.getBasis(), b.before.getOrigin());
        SweepCallback cb(b.body.get(), from.getOrigin(), to.getOrigin());
        cb.m_collisionFilterGroup = b.body->getBroadphaseHandle()->m_collisionFilterGroup;
        cb.m_collisionFilterMask = b.body->getBroadphaseHandle()->m_collisionFilterMask;
        if (!SweepMayHit(cb, from.getOrigin(), to.getOrigin(), b.sweepRadius)) continue;
        world.convexSweepTest(&sphere, from, to, cb);
        if (!cb.hasHit()) continue;
        // A hit at fraction 0.5 of a motion of 1.2 units puts the body 0.6 units along. Rotation
        // and velocity stay as the step left them, so the next step has a moving body in contact
        // to work on.
        btTransform clamped(to.getBasis(), from.getOrigin() + motion * cb.m_closestHitFraction);
        b.body->setWorldTransform(clamped);
        b.body->setInterpolationWorldTransform(clamped);
        world.updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::Impl::SyncOut() {
    for (Rigidbody* rb : bodies) {
        BodyState& b = *WorldAccess::State(*rb);
        // Kinematic bodies follow their objects and not the reverse, and a sleeping body has not
        // moved, so neither writes to its transform.
        if (rb->isKinematic || !b.body->isActive()) continue;
        btTransform pose = detail::Compose(b.body->getWorldTransform(), b.comOffset.inverse());
        Transform& t = rb->transform();
        t.SetPose(FromBt(pose.getOrigin()), glm::normalize(FromBt(pose.getRotation())));
        // Read back from the transform instead of taken from the pose: SyncIn compares exactly,
        // and rounding in the transform would otherwise look like a move made by other code and
        // wake the body each step.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
    }
}

void PhysicsWorld::FixedStep(Engine& engine, float dt) {
    Impl& w = *impl_;
    w.Meet(engine);
    // Also turns away a NaN step, which fails the comparison.
    if (!(dt > 0)) return;
    ++w.version;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    w.SyncIn();
    // The wheels run after the poses are in and before the velocities are noted below, so the
    // notes include whatever the wheels did to their bodies.
    detail::WheelSolver::Step(*this, w.wheels, dt);
    for (Rigidbody* rb : w.bodies) {
        // what a contact of this step will report as the velocity it came in with
        BodyState& b = *WorldAccess::State(*rb);
        // Gravity is added in advance because Bullet applies it before it solves contacts. A body
        // falling at 5 under a gravity of 10 comes in at 5.2 after a step of 0.02. `before` is the
        // start of the path SweepFastBodies checks.
        b.incomingLinear = b.body->getLinearVelocity() + b.body->getGravity() * dt * (rb->isKinematic ? 0 : 1);
        b.incomingAngular = b.body->getAngularVelocity();
        b.before = b.body->getWorldTransform();
    }
    const auto simulationStart = Clock::now();
    // With zero substeps Bullet takes exactly one step of length dt and keeps no remainder, so
    // each call here is one simulation step.
    w.world.stepSimulation(dt, 0, dt);
    const auto simulationEnd = Clock::now();
    w.SweepFastBodies();
    // Comes after the sweep, so objects receive the corrected poses, and before the touches are
    // collected and dispatched, so transforms are up to date by then.
    w.SyncOut();
    w.CollectTouches();
    w.Dispatch();
    w.timings.simulationSeconds = std::chrono::duration<double>(simulationEnd - simulationStart).count();
    w.timings.totalSeconds = std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace eng
