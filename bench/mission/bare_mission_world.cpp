/*
 * Builds a Bullet world of its own from the enabled colliders, rigid bodies and wheels of a loaded
 * scene. The constructor makes three passes, each resting on the one before: colliders become
 * static objects or parts of one compound per body, compounds become bodies, and wheels are tied
 * to the bodies just made. Step then applies the wheel springs and advances the simulation. Bullet
 * holds only raw pointers, so the vectors own the shapes and objects, while terrain samples and
 * mesh data are read from the scene's memory, which must outlive this world.
 */
#include "bench/mission/bare_mission_world.h"

#include <algorithm>
#include <map>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace {

btVector3 Bt(eng::Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(eng::Quat q) { return {q.x, q.y, q.z, q.w}; }

// Appends to `out` without clearing it. An inactive root drops out with its whole subtree; under
// an active root each component is tested by itself.
template <class T>
void Collect(eng::Engine& engine, std::vector<T*>& out) {
    for (auto& root : engine.roots()) {
        if (!root->activeInHierarchy()) continue;
        std::vector<T*> found;
        root->template GetComponentsInChildren<T>(found);
        for (T* c : found)
            if (c->isActiveAndEnabled()) out.push_back(c);
    }
}

}  // namespace

// Takes ownership and hands back the plain pointer Bullet wants. It stays valid as the vector
// grows, because only the unique_ptrs move.
btCollisionShape* BareMissionWorld::Keep(std::unique_ptr<btCollisionShape> shape) {
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
}

BareMissionWorld::BareMissionWorld(eng::Engine& engine) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);  // as the game's physics world is set
    std::vector<eng::Collider*> colliders;
    Collect(engine, colliders);
    // Filled by the collider pass and read by the body pass, so a rigid body without a solid
    // collider gets no Bullet body.
    std::map<eng::Rigidbody*, btCompoundShape*> compounds;
    for (eng::Collider* c : colliders) {
        if (c->isTrigger) continue;
        eng::ShapeDesc d = c->Shape();
        btCollisionShape* shape = nullptr;
        btTransform pose(Bt(c->transform().rotation()), Bt(c->worldCenter()));
        switch (d.kind) {
            case eng::ShapeDesc::Kind::Box: shape = Keep(std::make_unique<btBoxShape>(Bt(d.halfExtents))); break;
            case eng::ShapeDesc::Kind::Sphere: shape = Keep(std::make_unique<btSphereShape>(d.radius)); break;
            case eng::ShapeDesc::Kind::Capsule: {
                // Bullet's capsule height leaves out the round caps: height 2 with radius 0.5
                // gives a cylinder of 1. Below twice the radius it is held at 0, which leaves a
                // sphere.
                float cylinder = std::max(d.height - 2 * d.radius, 0.0f);
                if (d.axis == 0) shape = Keep(std::make_unique<btCapsuleShapeX>(d.radius, cylinder));
                else if (d.axis == 2) shape = Keep(std::make_unique<btCapsuleShapeZ>(d.radius, cylinder));
                else shape = Keep(std::make_unique<btCapsuleShape>(d.radius, cylinder));
                break;
            }
            case eng::ShapeDesc::Kind::HeightField: {
                const eng::HeightField& f = *d.heightField;
                auto terrain = std::make_unique<btHeightfieldTerrainShape>(f.resolution(), f.resolution(), f.samples().data(),
                                                                           f.minHeight() - 1, f.maxHeight() + 1, 1, false);
                terrain->setLocalScaling(btVector3(f.cellSizeX(), 1, f.cellSizeZ()));
                terrain->buildAccelerator();
                shape = Keep(std::move(terrain));
                eng::Vec3 corner = c->transform().position();
                // The scene places the terrain by its corner, Bullet by its middle: a corner at x
                // = -100 and a width of 200 give a centre at 0.
                pose = btTransform(btQuaternion::getIdentity(),
                                   btVector3(corner.x + f.size().x / 2, corner.y + (f.minHeight() + f.maxHeight()) / 2,
                                             corner.z + f.size().z / 2));
                break;
            }
            case eng::ShapeDesc::Kind::TriangleMesh:
            case eng::ShapeDesc::Kind::ConvexMesh: {
                const eng::CollisionMesh& m = *d.mesh;
                // Bullet's BVH mesh is meant for static geometry, so a triangle mesh on a rigid
                // body becomes the convex hull of its vertices.
                if (d.kind == eng::ShapeDesc::Kind::ConvexMesh || c->attachedRigidbody()) {
                    auto hull = std::make_unique<btConvexHullShape>();
                    for (eng::Vec3 v : m.vertices) hull->addPoint(Bt(v), false);
                    hull->recalcLocalAabb();
                    hull->setLocalScaling(Bt(d.scale));
                    shape = Keep(std::move(hull));
                } else {
                    auto array = std::make_unique<btTriangleIndexVertexArray>(
                        int(m.indices.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data())),
                        int(3 * sizeof(uint32_t)), int(m.vertices.size()), const_cast<float*>(&m.vertices[0].x),
                        int(sizeof(eng::Vec3)));
                    auto tri = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
                    tri->setLocalScaling(Bt(d.scale));
                    meshes_.push_back(std::move(array));
                    shape = Keep(std::move(tri));
                }
                break;
            }
            case eng::ShapeDesc::Kind::None: break;
        }
        if (!shape) continue;
        if (eng::Rigidbody* rb = c->attachedRigidbody()) {
            btCompoundShape*& compound = compounds[rb];
            if (!compound) compound = static_cast<btCompoundShape*>(Keep(std::make_unique<btCompoundShape>()));
            // Bullet's body origin is its centre of mass, so child poses are taken relative to
            // that point and not to the scene object's origin.
            btTransform bodyFrame(Bt(rb->transform().rotation()), Bt(rb->worldCenterOfMass()));
            compound->addChildShape(bodyFrame.inverse() * pose, shape);
            continue;
        }
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(pose);
        o->setActivationState(ISLAND_SLEEPING);  // the game's scenery sleeps
        world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects_.push_back(std::move(o));
        ++statics_;
    }
    std::map<eng::Rigidbody*, btRigidBody*> made;
    for (auto& [rb, compound] : compounds) {
        // Zero mass makes a Bullet body immovable, which suits kinematic ones; the floor of 1e-4
        // keeps a dynamic body from becoming static.
        float mass = rb->isKinematic ? 0 : std::max(rb->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) compound->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, compound, inertia));
        b->setWorldTransform(btTransform(Bt(rb->transform().rotation()), Bt(rb->worldCenterOfMass())));
        if (rb->isKinematic) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            world_.addRigidBody(b.get());
            // Must follow addRigidBody, which gives the body the world's gravity.
            if (!rb->useGravity) b->setGravity(btVector3(0, 0, 0));
        }
        made[rb] = b.get();
        bodies_.push_back(b.get());
        objects_.push_back(std::move(b));
    }
    std::vector<eng::WheelCollider*> wheels;
    Collect(engine, wheels);
    for (eng::WheelCollider* w : wheels) {
        eng::Rigidbody* rb = w->attachedRigidbody();
        if (!rb) rb = w->gameObject().GetComponentInParent<eng::Rigidbody>();
        auto it = made.find(rb);
        if (it == made.end() || rb->isKinematic) continue;  // kinematic bodies' wheels cast no ray in our layer either
        btTransform frame(Bt(rb->transform().rotation()), Bt(rb->worldCenterOfMass()));
        wheels_.push_back({it->second, frame.inverse() * Bt(w->transform().TransformPoint(w->center)),
                           w->suspensionDistance + w->radius, w->suspensionSpring.spring});
        // applyImpulse does not wake a sleeping body, so bodies with wheels are kept awake.
        it->second->setActivationState(DISABLE_DEACTIVATION);
    }
}

// `objects_` is destroyed before `world_`, whose destructor still visits its objects, so they are
// taken out first. Going backwards keeps the remaining indices valid.
BareMissionWorld::~BareMissionWorld() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
        world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BareMissionWorld::Step(float dt) {
    for (const Wheel& w : wheels_) {
        const btTransform& t = w.body->getWorldTransform();
        btVector3 from = t * w.origin, to = from + t.getBasis() * btVector3(0, -w.length, 0);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit() || ray.m_collisionObject == w.body) continue;
        // A hit at the ray's end means no compression. With length 0.5, hit fraction 0.6, spring
        // 5000 and dt 0.02 it is 0.5 * 0.4 = 0.2, and the impulse is 20.
        float compression = w.length * (1 - ray.m_closestHitFraction);
        w.body->applyImpulse(ray.m_hitNormalWorld * (w.spring * compression * dt),
                             ray.m_hitPointWorld - w.body->getCenterOfMassPosition());
    }
    // Zero substeps makes Bullet take exactly one step of dt, with no time carried over.
    world_.stepSimulation(dt, 0, dt);
}
