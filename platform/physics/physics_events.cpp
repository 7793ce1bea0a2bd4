// Contact and trigger events: pairs that touch after a step are compared with the pairs
// of the step before; new ones become events, handed out once the step is over.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_internal.h"

namespace eng {

using detail::FromBt;
using detail::Touch;
using detail::WorldAccess;

namespace {

// Bullet keeps contact points a little apart as well; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

// Groups the contact points of a pair, so that std::unique in CollectTouches keeps just the
// deepest one, and gives both steps' lists the same order for the merge there.
bool KeyLess(const Touch& x, const Touch& y) {
    if (x.keyA != y.keyA) return x.keyA < y.keyA;
    if (x.keyB != y.keyB) return x.keyB < y.keyB;
    return x.distance < y.distance;  // the deepest point of a pair first
}

bool SameKey(const Touch& x, const Touch& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }

// Takes the velocity from before the step, because the solver has already changed the current one
// when events go out. Spin adds to it: angular (0, 2, 0) at offset (1, 0, 0) contributes (0, 0,
// -2). A collider without a body counts as still.
Vec3 VelocityAt(const Collider& c, Vec3 point) {
    const detail::ColliderState& s = *WorldAccess::State(c);
    if (!s.body || !s.body->body) return Vec3(0);
    const btRigidBody& b = *s.body->body;
    btVector3 r = detail::ToBt(point) - b.getCenterOfMassPosition();
    return FromBt(s.body->incomingLinear + s.body->incomingAngular.cross(r));
}

bool Receives(const GameObject& o) { return o.activeInHierarchy() && !o.destroyRequested(); }

void DeliverContact(GameObject& o, const ContactInfo& info) {
    if (!Receives(o)) return;
    // Walks by index and rereads the size each time, because a handler may add or remove
    // components and invalidate an iterator.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Behaviour* b = o.components()[i].get();
        if (b->isActiveAndEnabled()) b->OnContactBegin(info);
        if (!Receives(o)) return;
    }
}

void DeliverTrigger(GameObject& o, const TriggerInfo& info) {
    if (!Receives(o)) return;
    for (size_t i = 0; i < o.components().size(); ++i) {
        Behaviour* b = o.components()[i].get();
        if (b->isActiveAndEnabled()) b->OnTriggerEnter(info);
        if (!Receives(o)) return;
    }
}

/// The collider's object, then its body's object when that is another one.
template <class Info, class Fn>
void DeliverToOwners(Collider& own, const Info& info, Fn deliver) {
    GameObject& o = own.gameObject();
    deliver(o, info);
    // A body on the collider's own object was already served above; the comparison keeps it from
    // hearing the event twice.
    if (Rigidbody* rb = own.attachedRigidbody())
        if (&rb->gameObject() != &o) deliver(rb->gameObject(), info);
}

}  // namespace

void PhysicsWorld::Impl::CollectTouches() {
    touchingNext.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* a = detail::ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = detail::ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            const detail::ColliderState& sa = *WorldAccess::State(*a);
            const detail::ColliderState& sb = *WorldAccess::State(*b);
            if (sa.body && sa.body == sb.body) continue;  // a body's trigger and its own shapes
            if (a->isTrigger && b->isTrigger) continue;
            Touch t;
            t.a = a;
            t.b = b;
            t.keyA = detail::KeyOf(*a);
            t.keyB = detail::KeyOf(*b);
            t.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            t.normalOnB = pt.m_normalWorldOnB;
            t.distance = pt.getDistance();
            t.trigger = a->isTrigger || b->isTrigger;
            // Bullet may store a pair in either order, so the smaller key goes first: keys 7 and 3
            // become 3 and 7. The normal flips with the swap to keep pointing from b towards a.
            if (t.keyA > t.keyB) {
                std::swap(t.a, t.b);
                std::swap(t.keyA, t.keyB);
                t.normalOnB = -t.normalOnB;
            }
            touchingNext.push_back(t);
        }
    }
    std::sort(touchingNext.begin(), touchingNext.end(), KeyLess);
    touchingNext.erase(std::unique(touchingNext.begin(), touchingNext.end(), SameKey), touchingNext.end());

    // Pairs touching now and not in the step before began in this step.
    events.clear();
    size_t j = 0;
    for (const Touch& t : touchingNext) {
        // Both lists are sorted, so j only moves forward. With (1,2), (3,4) before and (1,2),
        // (2,5) now, (1,2) matches and is skipped, while (2,5) moves j on to (3,4), differs and
        // becomes an event.
        while (j < touching.size() && (touching[j].keyA < t.keyA || (touching[j].keyA == t.keyA && touching[j].keyB < t.keyB)))
            ++j;
        if (j < touching.size() && SameKey(touching[j], t)) continue;
        events.push_back({t.a, t.b, FromBt(t.point), FromBt(t.normalOnB), t.trigger});
    }
    // Must follow the merge: this step's pairs become the baseline for the next one.
    touching.swap(touchingNext);
}

void PhysicsWorld::Impl::Dispatch() {
    for (size_t i = 0; i < events.size(); ++i) {
        detail::PendingEvent e = events[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.trigger) {
            DeliverToOwners(*a, TriggerInfo{&b->gameObject(), b, a}, DeliverTrigger);
            // Handlers on the first side may have destroyed either collider, so both references
            // are resolved again before the second side is told.
            if ((b = e.b.get()) && (a = e.a.get()))
                DeliverToOwners(*b, TriggerInfo{&a->gameObject(), a, b}, DeliverTrigger);
            continue;
        }
        // Both velocities are read before any handler runs, so the two sides get mirrored values:
        // with va (5, 0, 0) and vb zero, a is told (5, 0, 0) and b (-5, 0, 0).
        Vec3 va = VelocityAt(*a, e.point), vb = VelocityAt(*b, e.point);
        ContactInfo forA{&b->gameObject(), b, a, e.point, e.normalOnB, va - vb};
        ContactInfo forB{&a->gameObject(), a, b, e.point, -e.normalOnB, vb - va};
        DeliverToOwners(*a, forA, DeliverContact);
        if ((b = e.b.get()) && (a = e.a.get())) DeliverToOwners(*b, forB, DeliverContact);
    }
    events.clear();
}

}  // namespace eng
