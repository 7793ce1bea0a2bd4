// The wheel model described in wheel_collider.h. The suspension and tyre forces of all
// grounded wheels are solved together in a few Gauss-Seidel passes; each pass solves one
// wheel's suspension, sideways force, and forward force with its spin, exactly for the
// body's current velocity. The suspension is a soft constraint evaluated at the end of the
// step (gravity of the step included), which keeps stiff springs and strong dampers stable
// at 50 steps a second and leaves the rest position where spring × (x - x0) carries the load.
// What an impulse along each of a contact's three axes does to the bodies is worked out once a
// step (ContactAxis); the passes only read speeds and push velocities with it.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_lanes.h"
#include "platform/physics/physics_internal.h"

namespace eng::detail {

namespace {

constexpr int kPasses = 6;
constexpr float kMinSlipSpeed = 1.0f;  // units/s; slips are relative to at least this speed
constexpr float kTwoPi = 6.2831853f;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

/// Velocity of the contact point on the body less that on a moving ground. The passes only change
/// velocities, so the arms from the centres of mass hold for the whole step.
btVector3 RelativeVelocity(const WheelContact& c) {
    btVector3 v = c.body->getVelocityInLocalPoint(c.armBody);
    if (c.groundMoving) v -= c.groundMoving->getVelocityInLocalPoint(c.armGround);
    return v;
}

/// What a unit impulse at `arm` along `dir` does to a body's velocity and spin, as applyImpulse
/// would do it; returns 1 / effective mass (0 for a body that takes no impulses).
btScalar ImpulseResponse(const btRigidBody& body, const btVector3& arm, const btVector3& dir, btVector3& turn,
                         btVector3& linear, btVector3& spin) {
    turn = Cross(arm, dir);
    if (body.getInvMass() == 0) return 0;
    linear = FromLanes(ToLanes(dir) * ToLanes(body.getLinearFactor()) * body.getInvMass());
    spin = FromLanes(ToLanes(Times(body.getInvInertiaTensorWorld(), turn)) * ToLanes(body.getAngularFactor()));
    return body.getInvMass() + Dot(dir, Cross(spin, arm));
}

/// Works out `a`, an axis of `c` (a fresh contact, its axes still all 0) along `dir`.
void MakeAxis(const WheelContact& c, const btVector3& dir, ContactAxis& a) {
    a.dir = dir;
    btScalar d = ImpulseResponse(*c.body, c.armBody, dir, a.bodyTurn, a.bodyLinear, a.bodySpin);
    if (c.groundMoving) {
        btVector3 linear(0, 0, 0), spin(0, 0, 0);
        btScalar g = ImpulseResponse(*c.groundMoving, c.armGround, dir, a.groundTurn, linear, spin);
        if (c.ground) {
            d += g;
            a.groundLinear = linear;
            a.groundSpin = spin;
        }
    }
    a.gravity = float(dir.dot(c.gravityStep));
    a.denominator = float(d);
}

/// The velocities of a contact's body and of its moving ground while the passes solve that
/// contact: held in lanes, not read from and written to the bodies at every push.
struct ContactMotion {
    Lanes linear, angular;                  // the body's
    Lanes groundLinear{}, groundAngular{};  // a moving ground's
};

ContactMotion LoadMotion(const WheelContact& c) {
    ContactMotion m{ToLanes(c.body->getLinearVelocity()), ToLanes(c.body->getAngularVelocity())};
    if (c.groundMoving) {
        m.groundLinear = ToLanes(c.groundMoving->getLinearVelocity());
        m.groundAngular = ToLanes(c.groundMoving->getAngularVelocity());
    }
    return m;
}

void StoreMotion(const WheelContact& c, const ContactMotion& m) {
    c.body->setLinearVelocity(FromLanes(m.linear));
    c.body->setAngularVelocity(FromLanes(m.angular));
    if (c.ground) {  // a kinematic ground takes no push
        c.ground->setLinearVelocity(FromLanes(m.groundLinear));
        c.ground->setAngularVelocity(FromLanes(m.groundAngular));
    }
}

/// The velocity along an axis at the end of the step if nothing but gravity acted: what the wheel
/// must hold. (It and Push are inlined into the passes: a call costs about as much as their sums.)
[[gnu::always_inline]] inline float PredictedSpeed(const WheelContact& c, const ContactMotion& m, const ContactAxis& a) {
    btScalar s = DotSum(ToLanes(a.dir), m.linear, ToLanes(a.bodyTurn), m.angular);
    if (c.groundMoving) s -= DotSum(ToLanes(a.dir), m.groundLinear, ToLanes(a.groundTurn), m.groundAngular);
    return float(s) + a.gravity;
}

[[gnu::always_inline]] inline void Push(const WheelContact& c, ContactMotion& m, const ContactAxis& a, float j) {
    if (j == 0) return;
    m.linear = m.linear + ToLanes(a.bodyLinear) * j;
    m.angular = m.angular + ToLanes(a.bodySpin) * j;
    if (c.ground) {
        m.groundLinear = m.groundLinear - ToLanes(a.groundLinear) * j;
        m.groundAngular = m.groundAngular - ToLanes(a.groundSpin) * j;
    }
}

float EffectiveMass(const ContactAxis& a) { return a.denominator > 0 ? 1 / a.denominator : 0.0f; }

/// Spin of a wheel that nothing but its brake holds.
float BrakeFreeSpin(float omegaFree, float brakeImpulse, float inertia) {
    float stop = brakeImpulse / inertia;  // may be infinite
    if (std::abs(omegaFree) <= stop) return 0;
    return omegaFree - Sign(omegaFree) * stop;
}

void SolveSuspension(WheelContact& c, ContactMotion& motion, float dt) {
    // Speeds along the ground's normal; the compression changes by that over the cosine of the
    // suspension's tilt (moving along flat ground does not compress a tilted suspension).
    float upSpeed = PredictedSpeed(c, motion, c.alongNormal) - c.jUp * c.denominatorUp;  // without this wheel's push
    float closing = -upSpeed / c.tilt;  // compression speed at the end of the step
    float j = dt * (c.springLoad + c.stiffness * closing) / c.suspensionDivisor;
    j = std::max(j, 0.0f);  // a suspension pushes, it never pulls
    if (c.bumpStop && c.denominatorUp > 0) j = std::max(j, -upSpeed / c.denominatorUp);
    Push(c, motion, c.alongNormal, j - c.jUp);
    c.jUp = j;
    c.gripForward = c.coefForward * j;
    c.gripSideways = c.coefSideways * j;
}

void SolveSideways(WheelContact& c, ContactMotion& motion) {
    float vy = PredictedSpeed(c, motion, c.alongSide);
    float j = std::clamp(c.jSideways - vy * c.massSideways, -c.gripSideways, c.gripSideways);
    Push(c, motion, c.alongSide, j - c.jSideways);
    c.jSideways = j;
}

/// Forward tyre impulse and wheel spin together: the tyre wants no slip (spin × radius = ground
/// speed), the brake wants no spin, each within its strength.
void SolveForward(WheelContact& c, ContactMotion& motion) {
    const float r = c.radius, I = c.inertia, m = c.massForward;
    const float limit = c.gripForward;
    float vx0 = PredictedSpeed(c, motion, c.alongForward) - (m > 0 ? c.jForward / m : 0);  // without this wheel's push

    float j, omega;
    float jLocked = std::clamp(-vx0 * m, -limit, limit);
    float brakeNeeded = jLocked * r - I * c.omegaFree;
    if (std::abs(brakeNeeded) <= c.brakeImpulse) {
        j = jLocked;  // the brake holds the wheel still; the tyre holds the ground
        omega = 0;
    } else {
        const float k = c.forwardCompliance;
        float jFree = std::clamp((r * c.omegaFree - vx0) / k, -limit, limit);
        float turning = Sign(c.omegaFree - jFree * r / I);
        float brake = -turning * c.brakeImpulse;
        j = std::clamp((r * (c.omegaFree + brake / I) - vx0) / k, -limit, limit);
        omega = c.omegaFree + (brake - j * r) / I;
        if (omega * turning < 0) omega = 0;  // a brake stops a wheel, it never turns it back
    }
    Push(c, motion, c.alongForward, j - c.jForward);
    c.jForward = j;
    c.omega = omega;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

namespace {

WheelStart Start(WheelCollider& w, float omega, Rigidbody* rb, float dt) {
    WheelStart s;
    s.omega = omega;
    s.rb = rb;
    s.bs = rb ? WorldAccess::State(*rb) : nullptr;
    s.body = s.bs ? s.bs->body.get() : nullptr;
    s.drives = s.body && !rb->isKinematic && s.body->getInvMass() > 0;
    const Transform& t = w.transform();
    s.up = t.up();
    s.origin = t.TransformPoint(w.center);
    s.travel = std::max(Finite(w.suspensionDistance), 0.0f);
    s.radius = std::max(Finite(w.radius), 1e-3f);
    s.inertia = 0.5f * std::max(Finite(w.mass), 1e-3f) * s.radius * s.radius;
    s.brake = std::isnan(w.brakeTorque) ? 0.0f : std::max(w.brakeTorque, 0.0f);
    const float damping = std::max(Finite(w.wheelDampingRate), 0.0f);
    s.omegaFree = (omega + Finite(w.motorTorque) * dt / s.inertia) / (1 + damping * dt / s.inertia);
    return s;
}

/// Makes `c`, a fresh contact, the grounded wheel of a driven body for the passes: suspension, tyre
/// frame, grips.
void MakeContact(WheelContact& c, WheelCollider& w, const WheelStart& s, const RaycastHit& hit, float compression,
                 float dt) {
    c.wheel = &w;
    c.body = s.body;
    if (Rigidbody* g = hit.rigidbody()) {
        btRigidBody* gb = WorldAccess::State(*g)->body.get();
        c.groundMoving = gb;
        if (gb && !g->isKinematic && gb->getInvMass() > 0) c.ground = gb;
    }
    c.point = ToBt(hit.point);
    c.armBody = c.point - c.body->getCenterOfMassPosition();
    if (c.groundMoving) c.armGround = c.point - c.groundMoving->getCenterOfMassPosition();
    c.tilt = std::max(glm::dot(s.up, hit.normal), 0.1f);
    c.radius = s.radius;
    c.inertia = s.inertia;
    c.omegaFree = s.omegaFree;
    c.brakeImpulse = s.brake * dt;

    // Suspension: spring and damper along the wheel's up axis, solved in the passes.
    const JointSpring& spring = w.suspensionSpring;
    c.compression = compression;
    c.rest = Clamp01(spring.targetPosition) * s.travel;
    c.spring = std::max(Finite(spring.spring), 0.0f);
    c.damper = std::max(Finite(spring.damper), 0.0f);
    c.gravityStep = (s.body->getGravity() - (c.ground ? c.ground->getGravity() : btVector3(0, 0, 0))) * dt;
    c.bumpStop = hit.distance < s.radius;
    MakeAxis(c, ToBt(hit.normal), c.alongNormal);
    c.denominatorUp = c.alongNormal.denominator;
    if (c.ground) c.ground->activate();  // it takes the wheel's push

    // Tyre frame on the ground, and the grip this step's slip allows.
    const Transform& t = w.transform();
    Vec3 n = hit.normal;
    const float steer = Finite(w.steerAngle);
    Vec3 heading = steer == 0 ? t.forward() : AngleAxis(steer, s.up) * t.forward();
    Vec3 fwd = Normalized(heading - n * glm::dot(heading, n));
    if (fwd == Vec3(0)) fwd = Normalized(glm::cross(t.right(), n));
    Vec3 side = Normalized(glm::cross(n, fwd));
    MakeAxis(c, ToBt(fwd), c.alongForward);
    MakeAxis(c, ToBt(side), c.alongSide);
    btVector3 v = RelativeVelocity(c);
    float vx = float(v.dot(c.alongForward.dir)), vy = float(v.dot(c.alongSide.dir));
    float reference = std::max(std::abs(vx), kMinSlipSpeed);
    c.coefForward = w.forwardFriction.Grip((s.omega * s.radius - vx) / reference);
    c.coefSideways = w.sidewaysFriction.Grip(vy / reference);
    c.massForward = EffectiveMass(c.alongForward);
    c.massSideways = EffectiveMass(c.alongSide);
    // What the passes would otherwise work out again each time.
    c.stiffness = c.spring * dt + c.damper;
    c.springLoad = c.spring * (c.compression - c.rest);
    c.suspensionDivisor = 1 + dt * c.stiffness * c.denominatorUp / c.tilt;
    c.forwardCompliance = (c.massForward > 0 ? 1 / c.massForward : 0) + c.radius * c.radius / c.inertia;
    c.omega = s.omegaFree;
}

/// What a wheel's suspension ray sees: solid colliders of the default ray layers, not its own body.
QueryFilter WheelRayFilter(const BodyState* body) {
    QueryFilter filter;
    filter.layerMask = kDefaultRaycastLayers;
    filter.triggers = false;
    filter.skipBody = body;
    return filter;
}

/// Whether a broadphase entry may hold a collider the filter accepts; the ray would pass any other
/// by (bodies are sorted out per child).
bool MayHold(const QueryFilter& filter, const btDbvtNode* leaf) {
    auto* o = static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
    if (o->getUserIndex() == kRoleStandalone) return filter.Accepts(*static_cast<const Collider*>(o->getUserPointer()));
    if (o->getUserIndex() == kRoleBody) return o->getUserPointer() != filter.skipBody;
    return false;
}

}  // namespace

WheelStart WheelSolver::Begin(WheelCollider& w, float dt) {
    Rigidbody* rb = w.body_.get();
    if (!rb || !WorldAccess::State(*rb)->registered) w.body_ = rb = RegisteredBodyAbove(w.gameObject());
    return Start(w, w.omega_, rb, dt);
}

void WheelSolver::GroundWheel(PhysicsWorld& world, WheelCollider& w, const WheelStart& s, const LeafRange& near, float dt,
                              std::vector<WheelContact>& contacts) {
    Rigidbody* rb = s.rb;
    if (s.drives && s.body->getActivationState() != DISABLE_DEACTIVATION)
        s.body->forceActivationState(DISABLE_DEACTIVATION);
    auto hang = [&] {  // no ground: full travel, the brake alone holds the spin
        w.grounded_ = false;
        w.compression_ = 0;
        w.wheelCenter_ = s.origin - s.up * s.travel;
        w.omega_ = BrakeFreeSpin(s.omegaFree, s.brake * dt, s.inertia);
        w.hit_ = WheelHit{};
    };
    if (rb && rb->isKinematic) {
        // A kinematic body takes no forces: its wheels look for no ground and only spin.
        w.rayCast_ = false;
        hang();
        return;
    }

    const QueryFilter filter = WheelRayFilter(s.bs);
    RaycastHit hit;
    const bool grounded =
        WorldAccess::World(world).RaycastFiltered(s.origin, -s.up, s.travel + s.radius, filter, hit, &near);
    w.rayCast_ = true;
    w.drop_ = grounded ? hit.distance - s.radius : s.travel;
    if (!grounded) {
        hang();
        return;
    }
    const float compression = std::clamp(s.travel + s.radius - hit.distance, 0.0f, s.travel);
    w.grounded_ = true;
    w.compression_ = compression;
    w.wheelCenter_ = s.origin - s.up * std::clamp(hit.distance - s.radius, 0.0f, s.travel);
    w.hit_ = WheelHit{};
    w.hit_.point = hit.point;
    w.hit_.normal = hit.normal;
    w.hit_.collider = hit.collider;
    if (!s.drives) {
        w.omega_ = BrakeFreeSpin(s.omegaFree, s.brake * dt, s.inertia);
        return;
    }
    MakeContact(contacts.emplace_back(), w, s, hit, compression, dt);
}

void WheelSolver::GatherNearLeaves(PhysicsWorld& world) {
    // The rays of one body's wheels, one after the other, make a group; a group's box holds them
    // all, and each ray is offered only the broadphase entries that meet its group's box and may
    // hold something it can hit (not the body itself, nor its trigger).
    auto& impl = WorldAccess::World(world);
    impl.Flush();  // the entries of the world the rays will see
    std::vector<WheelGroup>& groups = impl.wheelGroups;
    groups.clear();
    for (WheelStart& s : impl.wheelStarts) {
        if (s.rb && s.rb->isKinematic) continue;  // casts no ray
        const btVector3 top = ToBt(s.origin), bottom = ToBt(s.origin - s.up * (s.travel + s.radius));
        btVector3 lo = top, hi = top;
        lo.setMin(bottom);
        hi.setMax(bottom);
        if (groups.empty() || groups.back().body != s.bs) groups.push_back({s.bs, lo, hi, {}});
        WheelGroup& g = groups.back();
        g.lo.setMin(lo);
        g.hi.setMax(hi);
        s.group = int(groups.size() - 1);
    }
    impl.nearLeaves.clear();
    std::vector<std::pair<size_t, size_t>>& spans = impl.nearSpans;
    spans.clear();
    for (const WheelGroup& g : groups) {
        const size_t first = impl.nearLeaves.size();
        impl.GatherLeaves(g.lo, g.hi, impl.nearLeaves);
        const QueryFilter filter = WheelRayFilter(g.body);
        auto kept = std::remove_if(impl.nearLeaves.begin() + std::ptrdiff_t(first), impl.nearLeaves.end(),
                                   [&](const btDbvtNode* leaf) { return !MayHold(filter, leaf); });
        impl.nearLeaves.erase(kept, impl.nearLeaves.end());
        spans.emplace_back(first, impl.nearLeaves.size());
    }
    const btDbvtNode* const* base = impl.nearLeaves.data();
    for (size_t i = 0; i < groups.size(); ++i) groups[i].leaves = {base + spans[i].first, base + spans[i].second};
}

namespace {

/// All grounded wheels of all bodies in a few passes; wheels of different bodies do not meet.
void SolveContacts(std::vector<WheelContact>& contacts, float dt) {
    for (int pass = 0; pass < kPasses; ++pass)
        for (WheelContact& c : contacts) {
            ContactMotion motion = LoadMotion(c);
            SolveSuspension(c, motion, dt);
            SolveSideways(c, motion);
            SolveForward(c, motion);
            StoreMotion(c, motion);
        }
}

}  // namespace

void WheelSolver::WriteContact(const WheelContact& c, float dt) {
    WheelCollider& w = *c.wheel;
    w.omega_ = c.omega;
    btVector3 v = RelativeVelocity(c);
    float vx = float(v.dot(c.alongForward.dir)), vy = float(v.dot(c.alongSide.dir));
    float reference = std::max(std::abs(vx), kMinSlipSpeed);
    w.hit_.forwardDir = FromBt(c.alongForward.dir);
    w.hit_.sidewaysDir = FromBt(c.alongSide.dir);
    w.hit_.force = c.jUp / dt;
    w.hit_.forwardSlip = (c.omega * c.radius - vx) / reference;
    w.hit_.sidewaysSlip = vy / reference;
}

void WheelSolver::Step(PhysicsWorld& world, const std::vector<WheelCollider*>& wheels, float dt) {
    auto& impl = WorldAccess::World(world);
    std::vector<WheelContact>& contacts = impl.wheelContacts;
    std::vector<WheelStart>& starts = impl.wheelStarts;
    contacts.clear();
    starts.clear();
    for (WheelCollider* w : wheels) starts.push_back(Begin(*w, dt));
    GatherNearLeaves(world);
    for (size_t i = 0; i < wheels.size(); ++i) {
        const WheelStart& s = starts[i];
        const LeafRange near = s.group < 0 ? LeafRange{} : impl.wheelGroups[size_t(s.group)].leaves;
        GroundWheel(world, *wheels[i], s, near, dt, contacts);
    }
    SolveContacts(contacts, dt);
    for (const WheelContact& c : contacts) WriteContact(c, dt);
    for (WheelCollider* w : wheels) {
        w->rpm_ = w->omega_ * 60 / kTwoPi;
        w->spinDegrees_ = std::fmod(w->spinDegrees_ + w->omega_ * dt * kRadToDeg, 360.0f);
    }
}

}  // namespace eng::detail
