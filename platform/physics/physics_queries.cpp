// Ray casts and sphere overlaps.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/primitive_rays.h"

namespace eng {

using detail::ColliderState;
using detail::FromBt;
using detail::QueryFilter;
using detail::ToBt;
using detail::WorldAccess;

// All three accessors go through collider and give null when it is null, so a caller may ask a hit
// without testing it first.
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

constexpr float kLongestRay = 1e5f;  // units; longer rays are cut here, well beyond any world
constexpr float kBoundsMargin = 0.01f;  // units a clipped ray reaches past the bounds it was clipped to

/// Whether a broadphase entry may hold colliders the filter accepts (bodies are sorted out per child).
bool MayAccept(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    // Each proxy's client object is a Bullet collision object whose user index says what its user
    // pointer holds: a Collider for kRoleStandalone, a BodyState for kRoleBody. The casts here
    // rely on MakeStandalone and the registration of bodies setting both together.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == detail::kRoleStandalone)
        return filter.Accepts(*static_cast<const Collider*>(o->getUserPointer()));
    // skipBody is compared with the BodyState. A body passes or fails as a whole here; its
    // individual colliders meet the filter again in addSingleResult.
    if (o->getUserIndex() == detail::kRoleBody) return o->getUserPointer() != filter.skipBody;
    return false;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    ClosestRay(const QueryFilter& f, Vec3 o, uint32_t s) : filter(f), origin(o), stamp(s) {}
    const QueryFilter& filter;
    Vec3 origin;
    uint32_t stamp;  // terrains marked with it were walked already and are not met
    bool originOutside = false;  // the hit being offered is known to lie too far off to hold the origin
    Collider* hit = nullptr;
    btVector3 normal{0, 1, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == detail::kRoleStandalone &&
            WorldAccess::State(*static_cast<const Collider*>(o->getUserPointer()))->raySkip == stamp)
            return false;
        return MayAccept(filter, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = detail::ColliderOf(r.m_collisionObject, index);
        if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
        // rays do not see the shape they start in
        if (!originOutside && c->ContainsPoint(origin)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

enum class Verdict { Yes, No, Unsure };

/// Whether a sphere meets a terrain's surface, where that is plain without Bullet's test of every
/// triangle under the sphere: the surface straight above or below the centre is a point of one of
/// those triangles, so within the radius of it the sphere meets them; clear above the highest
/// ground it meets none. Cases within kSure of either answer are left to Bullet.
Verdict SphereMeetsTerrain(const ColliderState& terrain, Vec3 centre, float radius) {
    constexpr float kSure = 0.01f;  // units, far above the rounding of Bullet's triangle heights
    if (!terrain.desc.heightField) return Verdict::Unsure;
    const HeightField& field = *terrain.desc.heightField;
    const Vec3 local = centre - FromBt(terrain.lastPose.getOrigin() - terrain.offset.getOrigin());
    if (local.y - radius > field.maxHeight() + kSure) return Verdict::No;
    if (!(local.x > 0 && local.x < field.size().x && local.z > 0 && local.z < field.size().z)) return Verdict::Unsure;
    if (std::abs(local.y - field.HeightAt(local.x, local.z)) < radius - kSure) return Verdict::Yes;
    return Verdict::Unsure;
}

struct SphereContacts : btCollisionWorld::ContactResultCallback {
    SphereContacts(const QueryFilter& f, const btCollisionObject* q, Vec3 c, float r, uint32_t s,
                   std::vector<Collider*>& o)
        : filter(f), query(q), centre(c), radius(r), stamp(s), out(o) {}
    const QueryFilter& filter;
    const btCollisionObject* query;
    Vec3 centre;
    float radius;
    uint32_t stamp;
    std::vector<Collider*>& out;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!MayAccept(filter, proxy)) return false;
        // A terrain is answered here where that is plain (Bullet would test hundreds of triangles
        // under a blast), in the place among the others where Bullet would have reported it.
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != detail::kRoleStandalone ||
            o->getCollisionShape()->getShapeType() != TERRAIN_SHAPE_PROXYTYPE)
            return true;
        Collider& terrain = *static_cast<Collider*>(o->getUserPointer());
        switch (SphereMeetsTerrain(*WorldAccess::State(terrain), centre, radius)) {
            case Verdict::Yes: Report(terrain); return false;
            case Verdict::No: return false;
            case Verdict::Unsure: return true;
        }
        return true;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool firstIsQuery = w0->getCollisionObject() == query;
        Collider* c = firstIsQuery ? detail::ColliderOf(w1, index1) : detail::ColliderOf(w0, index0);
        if (c && filter.Accepts(*c)) Report(*c);
        return 0;
    }

    void Report(Collider& c) const {
        ColliderState& s = *WorldAccess::State(c);
        if (s.stamp == stamp) return;
        s.stamp = stamp;
        out.push_back(&c);
    }
};

/// The broadphase's walk along a ray: boxes, spheres and capsules (alone or the children of a
/// body) are met exactly here; every other shape goes to Bullet's own test.
struct WorldRay : btBroadphaseRayCallback {
    WorldRay(ClosestRay& c, const btVector3& from, const btVector3& to) : cb(c), origin(from), target(to) {
        const btVector3 span = to - from;
        reach = span.length();
        direction = span / reach;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = reach;
    }
    ClosestRay& cb;
    btVector3 origin, target, direction;
    btScalar reach = 0;

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (detail::IsRayPrimitive(shape)) {
            Offer(object, nullptr, shape, pose);
        } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE && AllPrimitive(static_cast<const btCompoundShape&>(shape))) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const btCollisionShape& child = *compound.getChildShape(i);
                const btTransform& place = compound.getChildTransform(i);
                // a child the ray passes well clear of is not posed in the world at all
                if (!detail::RayMayMeetBall(pose * place.getOrigin(), detail::PrimitiveRadius(child), origin, direction,
                                            reach * cb.m_closestHitFraction))
                    continue;
                btCollisionWorld::LocalShapeInfo info;
                info.m_shapePart = -1;
                info.m_triangleIndex = i;
                Offer(object, &info, child, pose * place);
            }
        } else if (shape.getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            detail::RayTestTerrain(*object, origin, target, cb);
        } else {
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), origin),
                                            btTransform(btQuaternion::getIdentity(), target), object, &shape, pose, cb);
        }
        return true;
    }

    // One child of another kind sends the whole compound to Bullet. A compound without children
    // counts as all primitive and then offers nothing.
    static bool AllPrimitive(const btCompoundShape& compound) {
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (!detail::IsRayPrimitive(*compound.getChildShape(i))) return false;
        return true;
    }

    void Offer(const btCollisionObject* object, btCollisionWorld::LocalShapeInfo* info, const btCollisionShape& shape,
               const btTransform& pose) {
        detail::PrimitiveRayHit h;
        if (!detail::RayPrimitive(shape, pose, origin, direction, reach * cb.m_closestHitFraction, h)) return;
        btCollisionWorld::LocalRayResult result(object, info, h.normal, h.distance / reach);
        // A hit on the shape's surface more than its diameter away: the origin lies outside the shape.
        constexpr btScalar kSlack = 0.01f;  // units, far above the rounding of either frame
        cb.originOutside = h.distance > 2 * detail::PrimitiveRadius(shape) + kSlack;
        cb.addSingleResult(result, true);
        cb.originOutside = false;
    }
};

}  // namespace

PhysicsWorld::Impl::BroadphaseMark PhysicsWorld::Impl::MarkOfBroadphase() const {
    const btDbvt* sets = broadphase.m_sets;
    return {version, sets[0].m_root, sets[1].m_root, sets[0].m_leaves, sets[1].m_leaves, sets[0].m_opath,
            sets[1].m_opath, broadphase.m_pid, broadphase.m_gid, broadphase.m_updates_done};
}

const std::vector<const btDbvtNode*>& PhysicsWorld::Impl::CurrentLeaves() {
    const BroadphaseMark mark = MarkOfBroadphase();
    if (mark == broadphaseLeavesMark) return broadphaseLeaves;
    // Walked by the nodes' parent links instead of a stack: down the second children to a leaf,
    // then up to the first ancestor reached from its second child, over to its first.
    broadphaseLeaves.clear();
    for (const btDbvt& set : broadphase.m_sets) {
        const btDbvtNode* root = set.m_root;
        const btDbvtNode* node = root;
        while (node) {
            while (node->isinternal()) node = node->childs[1];
            broadphaseLeaves.push_back(node);
            while (node != root && node == node->parent->childs[0]) node = node->parent;
            node = node == root ? nullptr : node->parent->childs[0];
        }
    }
    broadphaseLeavesMark = mark;
    return broadphaseLeaves;
}

void PhysicsWorld::Impl::WalkBroadphase(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray,
                                        const detail::BodyState* skip) {
    // The broadphase's own rayTest meets the leaves whose boxes the ray meets (it meets every box
    // holding such a box as well, the same arithmetic being monotonic in the bounds) in the order of
    // its walk: both trees depth first, the second child before the first. So the leaves are listed
    // once in that order while the trees stand, and each ray tests the leaves alone.
    const std::vector<const btDbvtNode*>& leaves = CurrentLeaves();
    OfferLeaves({leaves.data(), leaves.data() + leaves.size()}, from, to, ray, skip);
}

void PhysicsWorld::Impl::GatherLeaves(const btVector3& lo, const btVector3& hi, std::vector<const btDbvtNode*>& out) {
    // The trees' own walk for a box (collideTV) in its order, from the listed leaves in the same way.
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvtNode* leaf : CurrentLeaves())
        if (Intersect(leaf->volume, box)) out.push_back(leaf);
}

void PhysicsWorld::Impl::OfferLeaves(const detail::LeafRange& leaves, const btVector3& from, const btVector3& to,
                                     btBroadphaseRayCallback& ray, const detail::BodyState* skip) {
    // The test the trees' walk makes at a leaf: a leaf the segment meets lies in any box round the
    // segment. A leaf clear of the segment's own box by more than the rounding of either is passed
    // over without it, as is the body the ray is cast from (a wheel's), which the ray would refuse.
    constexpr btScalar kClear = 0.01f;  // units
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= btVector3(kClear, kClear, kClear);
    hi += btVector3(kClear, kClear, kClear);
    const btDbvtVolume segment = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvtNode* const* leaf = leaves.begin; leaf != leaves.end; ++leaf) {
        const btDbvtVolume& box = (*leaf)->volume;
        if (!Intersect(box, segment)) continue;
        const auto* proxy = static_cast<btBroadphaseProxy*>((*leaf)->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (skip && object->getUserIndex() == detail::kRoleBody && object->getUserPointer() == skip) continue;
        const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
        btScalar tmin = 1, lambdaMin = 0;
        if (btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, lambdaMin, ray.m_lambda_max))
            ray.process(proxy);
    }
}

bool PhysicsWorld::Impl::ClipToWorld(Vec3 origin, Vec3 dir, float& reach) {
    // Nothing lies outside the union of the broadphase boxes, which Bullet tests the ray against anyway.
    // The union of the trees' roots, as btDbvtBroadphase::getBroadphaseAabb takes it.
    const btDbvtNode* first = broadphase.m_sets[0].m_root;
    const btDbvtNode* second = broadphase.m_sets[1].m_root;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    if (first || second) {
        const btDbvtVolume& a = first ? first->volume : second->volume;
        const btDbvtVolume& b = second ? second->volume : first->volume;
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(float(a.Mins()[axis]), float(b.Mins()[axis]));
            hi[axis] = std::max(float(a.Maxs()[axis]), float(b.Maxs()[axis]));
        }
    }
    // Both ends inside the bounds, so kBoundsMargin inside the planes below: those leave the ray whole.
    const Vec3 end = origin + dir * reach;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis)
        inside = inside && origin[axis] >= lo[axis] && origin[axis] <= hi[axis] && end[axis] >= lo[axis] &&
                 end[axis] <= hi[axis];
    if (inside) return true;
    float enter = 0, exit = reach;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = dir[axis];
        float a = lo[axis] - kBoundsMargin, b = hi[axis] + kBoundsMargin;
        if (d == 0) {
            if (o < a || o > b) return false;
            continue;
        }
        float ta = (a - o) / d, tb = (b - o) / d;
        if (ta > tb) std::swap(ta, tb);
        enter = std::max(enter, ta);
        exit = std::min(exit, tb);
        if (enter > exit) return false;
    }
    reach = exit;
    return true;
}

namespace {
/// Room round our own crossing for Bullet's test of the same triangles: one cell.
float TerrainSlack(const Collider& terrain) {
    const HeightField& f = *WorldAccess::State(terrain)->desc.heightField;
    return std::max(f.cellSizeX(), f.cellSizeZ());
}
}  // namespace

void PhysicsWorld::Impl::WalkTerrains(Vec3 origin, Vec3 dir, const QueryFilter& filter, float& reach) {
    // Bullet walks a height field along the whole ray and keeps the nearest of all its hits; our
    // own walk stops at the first crossing. A ray of a few cells (a wheel's) is left to Bullet.
    crossings.clear();
    constexpr float kShortRayCells = 4;
    for (Collider* c : terrains) {
        ColliderState& s = *WorldAccess::State(*c);
        if (!s.desc.heightField) continue;
        const HeightField& field = *s.desc.heightField;
        if (reach < kShortRayCells * std::min(field.cellSizeX(), field.cellSizeZ())) continue;
        // The filter is asked only about a crossing: a terrain it refuses is left out of the pass
        // below whether it is marked walked or not.
        s.raySkip = rayStamp;
        Vec3 corner = FromBt(s.lastPose.getOrigin() - s.offset.getOrigin());
        float distance = 0;
        if (!field.Raycast(origin - corner, dir, reach, distance) || !filter.Accepts(*c)) continue;
        crossings.push_back({c, distance});
    }
    for (const TerrainCrossing& x : crossings) reach = std::min(reach, x.distance + TerrainSlack(*x.terrain));
}

bool PhysicsWorld::Impl::RaycastFiltered(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                                         RaycastHit& hit, const detail::LeafRange* near) {
    Flush();
    float len = Length(direction);
    if (!(len > 0) || !(maxDistance > 0)) return false;
    Vec3 dir = direction / len;
    float reach = std::min(maxDistance, kLongestRay);
    if (!ClipToWorld(origin, dir, reach)) return false;
    if (++rayStamp == 0) ++rayStamp;
    WalkTerrains(origin, dir, filter, reach);

    // Everything but the walked terrains, in one pass over the world.
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRay cb(filter, origin, rayStamp);
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the default cast is off by up to 1 cm
    if (reach > 0) {
        WorldRay walk(cb, from, to);
        if (near)
            OfferLeaves(*near, from, to, walk, filter.skipBody);
        else
            WalkBroadphase(from, to, walk, filter.skipBody);
    }
    Collider* struck = cb.hit;
    float distance = struck ? float(cb.m_closestHitFraction) * reach : kInfinity;
    btVector3 normal = cb.normal;

    // Each terrain the walk crossed: Bullet tests its triangles along a short piece of the ray round
    // the crossing (or, should that piece find nothing, along the whole ray).
    for (const TerrainCrossing& x : crossings) {
        const float slack = TerrainSlack(*x.terrain);
        if (x.distance - slack >= distance) continue;
        btCollisionObject* object = WorldAccess::State(*x.terrain)->standalone.get();
        for (float begin : {std::max(x.distance - slack, 0.0f), 0.0f}) {
            const float end = std::min(x.distance + slack, reach);
            ClosestRay tcb(filter, origin, 0);
            tcb.m_flags = cb.m_flags;
            btTransform a(btQuaternion::getIdentity(), ToBt(origin + dir * begin));
            btTransform b(btQuaternion::getIdentity(), ToBt(origin + dir * end));
            btCollisionWorld::rayTestSingle(a, b, object, object->getCollisionShape(), object->getWorldTransform(), tcb);
            if (tcb.hit) {
                float d = begin + float(tcb.m_closestHitFraction) * (end - begin);
                if (d < distance) {
                    struck = tcb.hit;
                    distance = d;
                    normal = tcb.normal;
                }
                break;
            }
            if (begin == 0) break;
        }
    }
    if (!struck) return false;
    hit.collider = struck;
    hit.distance = distance;
    hit.point = origin + dir * hit.distance;
    Vec3 n = Normalized(FromBt(normal));
    hit.normal = glm::dot(n, dir) > 0 ? -n : n;
    return true;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) {
    return RaycastPast(origin, direction, hit, nullptr, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::RaycastPast(Vec3 origin, Vec3 direction, RaycastHit& hit, bool (*passThrough)(const Collider&),
                               float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    Impl& w = *impl_;
    QueryFilter f;
    f.layerMask = layerMask;
    f.triggers = w.TriggersFor(triggers);
    f.passThrough = passThrough;
    w.Flush();
    for (const Impl::CachedRay& c : w.rayCache)
        if (c.version == w.version && c.origin == origin && c.direction == direction && c.maxDistance == maxDistance &&
            c.layerMask == layerMask && c.triggers == f.triggers && c.passThrough == passThrough) {
            if (c.hit) hit = c.result;
            return c.hit;
        }
    Impl::CachedRay& entry = w.rayCache[w.rayCacheNext];
    w.rayCacheNext = (w.rayCacheNext + 1) % w.rayCache.size();
    entry.hit = w.RaycastFiltered(origin, direction, maxDistance, f, entry.result);
    entry.version = w.version;
    entry.origin = origin;
    entry.direction = direction;
    entry.maxDistance = maxDistance;
    entry.layerMask = layerMask;
    entry.triggers = f.triggers;
    entry.passThrough = passThrough;
    if (entry.hit) hit = entry.result;
    return entry.hit;
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                QueryTriggers triggers) {
    Impl& w = *impl_;
    out.clear();
    if (!(radius > 0)) return 0;
    w.Flush();
    QueryFilter f;
    f.layerMask = layerMask;
    f.triggers = w.TriggersFor(triggers);
    w.querySphere.setUnscaledRadius(radius);
    w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    if (++w.queryStamp == 0) ++w.queryStamp;
    SphereContacts cb(f, &w.queryObject, centre, radius, w.queryStamp, out);
    w.world.contactTest(&w.queryObject, cb);
    return int(out.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, out, layerMask);
    return out;
}

}  // namespace eng
