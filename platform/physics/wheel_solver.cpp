// The wheel model described in wheel_collider.h. The suspension and tyre forces of all
// grounded wheels are solved together in a few Gauss-Seidel passes; each pass solves one
// wheel's suspension, sideways force, and forward force with its spin, exactly for the
// body's current velocity. The suspension is a soft constraint evaluated at the end of the
// step (gravity of the step included), which keeps stiff springs and strong dampers stable
// at 50 steps a second and leaves the rest position where spring × (x - x0) carries the load.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace eng::detail {

namespace {

constexpr int kPasses = 6;
constexpr float kMinSlipSpeed = 1.0f;  // units/s; slips are relative to at least this speed
constexpr float kTwoPi = 6.2831853f;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

btVector3 VelocityAt(const btRigidBody* b, const btVector3& p) {
    return b ? b->getVelocityInLocalPoint(p - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

btVector3 RelativeVelocity(const WheelContact& c) { return VelocityAt(c.body, c.point) - VelocityAt(c.groundMoving, c.point); }

/// The velocity at the end of the step if nothing but gravity acted: what the wheel must hold.
btVector3 PredictedVelocity(const WheelContact& c) { return RelativeVelocity(c) + c.gravityStep; }

void Push(WheelContact& c, const btVector3& impulse) {
    c.body->applyImpulse(impulse, c.point - c.body->getCenterOfMassPosition());
    if (c.ground) {
        c.ground->applyImpulse(-impulse, c.point - c.ground->getCenterOfMassPosition());
        c.ground->activate();
    }
}

float EffectiveMass(const WheelContact& c, const btVector3& dir) {
    btScalar d = ImpulseDenominator(*c.body, c.point, dir) + (c.ground ? ImpulseDenominator(*c.ground, c.point, dir) : 0);
    return d > 0 ? float(1 / d) : 0.0f;
}

/// Spin of a wheel that nothing but its brake holds.
float BrakeFreeSpin(float omegaFree, float brakeImpulse, float inertia) {
    float stop = brakeImpulse / inertia;  // may be infinite
    if (std::abs(omegaFree) <= stop) return 0;
    return omegaFree - Sign(omegaFree) * stop;
}

void SolveSuspension(WheelContact& c, float dt) {
    // Speeds along the ground's normal; the compression changes by that over the cosine of the
    // suspension's tilt (moving along flat ground does not compress a tilted suspension).
    float upSpeed = float(PredictedVelocity(c).dot(c.normal)) - c.jUp * c.denominatorUp;  // without this wheel's push
    float closing = -upSpeed / c.tilt;  // compression speed at the end of the step
    float stiffness = c.spring * dt + c.damper;
    float j = dt * (c.spring * (c.compression - c.rest) + stiffness * closing) /
              (1 + dt * stiffness * c.denominatorUp / c.tilt);
    j = std::max(j, 0.0f);  // a suspension pushes, it never pulls
    if (c.bumpStop && c.denominatorUp > 0) j = std::max(j, -upSpeed / c.denominatorUp);
    Push(c, c.normal * (j - c.jUp));
    c.jUp = j;
    c.gripForward = c.coefForward * j;
    c.gripSideways = c.coefSideways * j;
}

void SolveSideways(WheelContact& c) {
    float vy = float(PredictedVelocity(c).dot(c.side));
    float j = std::clamp(c.jSideways - vy * c.massSideways, -c.gripSideways, c.gripSideways);
    Push(c, c.side * (j - c.jSideways));
    c.jSideways = j;
}

/// Forward tyre impulse and wheel spin together: the tyre wants no slip (spin × radius = ground
/// speed), the brake wants no spin, each within its strength.
void SolveForward(WheelContact& c) {
    const float r = c.radius, I = c.inertia, m = c.massForward;
    const float limit = c.gripForward;
    float vx0 = float(PredictedVelocity(c).dot(c.forward)) - (m > 0 ? c.jForward / m : 0);  // without this wheel's push

    float j, omega;
    float jLocked = std::clamp(-vx0 * m, -limit, limit);
    float brakeNeeded = jLocked * r - I * c.omegaFree;
    if (std::abs(brakeNeeded) <= c.brakeImpulse) {
        j = jLocked;  // the brake holds the wheel still; the tyre holds the ground
        omega = 0;
    } else {
        float k = (m > 0 ? 1 / m : 0) + r * r / I;
        float jFree = std::clamp((r * c.omegaFree - vx0) / k, -limit, limit);
        float turning = Sign(c.omegaFree - jFree * r / I);
        float brake = -turning * c.brakeImpulse;
        j = std::clamp((r * (c.omegaFree + brake / I) - vx0) / k, -limit, limit);
        omega = c.omegaFree + (brake - j * r) / I;
        if (omega * turning < 0) omega = 0;  // a brake stops a wheel, it never turns it back
    }
    Push(c, c.forward * (j - c.jForward));
    c.jForward = j;
    c.omega = omega;
}

Rigidbody* BodyOf(WheelCollider& w) {
    for (GameObject* o = &w.gameObject(); o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()))
                if (WorldAccess::State(*b)->registered) return b;
    return nullptr;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void WheelSolver::Step(PhysicsWorld& world, const std::vector<WheelCollider*>& wheels, float dt) {
    PhysicsWorld::Impl& impl = WorldAccess::World(world);
    std::vector<WheelContact>& contacts = impl.wheelContacts;
    contacts.clear();

    for (WheelCollider* wp : wheels) {
        WheelCollider& w = *wp;
        Rigidbody* rb = w.body_.get();
        if (!rb || !WorldAccess::State(*rb)->registered) w.body_ = rb = BodyOf(w);
        BodyState* bs = rb ? WorldAccess::State(*rb) : nullptr;
        btRigidBody* body = bs ? bs->body.get() : nullptr;
        const bool drives = body && !rb->isKinematic && body->getInvMass() > 0;
        if (drives && body->getActivationState() != DISABLE_DEACTIVATION) body->forceActivationState(DISABLE_DEACTIVATION);

        const Transform& t = w.transform();
        const Vec3 up = t.up();
        const Vec3 origin = t.TransformPoint(w.center);
        const float travel = std::max(Finite(w.suspensionDistance), 0.0f);
        const float radius = std::max(Finite(w.radius), 1e-3f);
        const float inertia = 0.5f * std::max(Finite(w.mass), 1e-3f) * radius * radius;
        const float brake = std::isnan(w.brakeTorque) ? 0.0f : std::max(w.brakeTorque, 0.0f);
        const float damping = std::max(Finite(w.wheelDampingRate), 0.0f);
        float omegaFree = (w.omega_ + Finite(w.motorTorque) * dt / inertia) / (1 + damping * dt / inertia);

        if (rb && rb->isKinematic) {
            // A kinematic body takes no forces: its wheels look for no ground and only spin.
            w.grounded_ = false;
            w.rayCast_ = false;
            w.compression_ = 0;
            w.wheelCenter_ = origin - up * travel;
            w.omega_ = BrakeFreeSpin(omegaFree, brake * dt, inertia);
            w.hit_ = WheelHit{};
            continue;
        }

        QueryFilter filter;
        filter.layerMask = kDefaultRaycastLayers;
        filter.triggers = false;
        filter.skipBody = bs;
        RaycastHit hit;
        bool grounded = impl.RaycastFiltered(origin, -up, travel + radius, filter, hit);
        w.grounded_ = grounded;
        w.rayCast_ = true;
        w.drop_ = grounded ? hit.distance - radius : travel;
        if (!grounded) {
            w.compression_ = 0;
            w.wheelCenter_ = origin - up * travel;
            w.omega_ = BrakeFreeSpin(omegaFree, brake * dt, inertia);
            w.hit_ = WheelHit{};
            continue;
        }
        const float compression = std::clamp(travel + radius - hit.distance, 0.0f, travel);
        w.compression_ = compression;
        w.wheelCenter_ = origin - up * std::clamp(hit.distance - radius, 0.0f, travel);
        w.hit_ = WheelHit{};
        w.hit_.point = hit.point;
        w.hit_.normal = hit.normal;
        w.hit_.collider = hit.collider;
        if (!drives) {
            w.omega_ = BrakeFreeSpin(omegaFree, brake * dt, inertia);
            continue;
        }

        WheelContact c;
        c.wheel = &w;
        c.body = body;
        if (Rigidbody* g = hit.rigidbody()) {
            btRigidBody* gb = WorldAccess::State(*g)->body.get();
            c.groundMoving = gb;
            if (gb && !g->isKinematic && gb->getInvMass() > 0) c.ground = gb;
        }
        c.point = ToBt(hit.point);
        c.normal = ToBt(hit.normal);
        c.tilt = std::max(glm::dot(up, hit.normal), 0.1f);
        c.radius = radius;
        c.inertia = inertia;
        c.omegaFree = omegaFree;
        c.brakeImpulse = brake * dt;

        // Suspension: spring and damper along the wheel's up axis, solved in the passes below.
        const JointSpring& spring = w.suspensionSpring;
        c.compression = compression;
        c.rest = Clamp01(spring.targetPosition) * travel;
        c.spring = std::max(Finite(spring.spring), 0.0f);
        c.damper = std::max(Finite(spring.damper), 0.0f);
        c.gravityStep = (body->getGravity() - (c.ground ? c.ground->getGravity() : btVector3(0, 0, 0))) * dt;
        c.bumpStop = hit.distance < radius;
        c.denominatorUp = float(ImpulseDenominator(*body, c.point, c.normal) +
                                (c.ground ? ImpulseDenominator(*c.ground, c.point, c.normal) : 0));

        // Tyre frame on the ground, and the grip this step's slip allows.
        Vec3 n = hit.normal;
        Vec3 heading = AngleAxis(Finite(w.steerAngle), up) * t.forward();
        Vec3 fwd = Normalized(heading - n * glm::dot(heading, n));
        if (fwd == Vec3(0)) fwd = Normalized(glm::cross(t.right(), n));
        Vec3 side = Normalized(glm::cross(n, fwd));
        c.forward = ToBt(fwd);
        c.side = ToBt(side);
        btVector3 v = RelativeVelocity(c);
        float vx = float(v.dot(c.forward)), vy = float(v.dot(c.side));
        float reference = std::max(std::abs(vx), kMinSlipSpeed);
        c.coefForward = w.forwardFriction.Grip((w.omega_ * radius - vx) / reference);
        c.coefSideways = w.sidewaysFriction.Grip(vy / reference);
        c.massForward = EffectiveMass(c, c.forward);
        c.massSideways = EffectiveMass(c, c.side);
        c.omega = omegaFree;
        contacts.push_back(c);
    }

    // All grounded wheels of all bodies in a few passes; wheels of different bodies do not meet.
    for (int pass = 0; pass < kPasses; ++pass)
        for (WheelContact& c : contacts) {
            SolveSuspension(c, dt);
            SolveSideways(c);
            SolveForward(c);
        }

    for (WheelContact& c : contacts) {
        WheelCollider& w = *c.wheel;
        w.omega_ = c.omega;
        btVector3 v = RelativeVelocity(c);
        float vx = float(v.dot(c.forward)), vy = float(v.dot(c.side));
        float reference = std::max(std::abs(vx), kMinSlipSpeed);
        w.hit_.forwardDir = FromBt(c.forward);
        w.hit_.sidewaysDir = FromBt(c.side);
        w.hit_.force = c.jUp / dt;
        w.hit_.forwardSlip = (c.omega * c.radius - vx) / reference;
        w.hit_.sidewaysSlip = vy / reference;
    }
    for (WheelCollider* w : wheels) {
        w->rpm_ = w->omega_ * 60 / kTwoPi;
        w->spinDegrees_ = std::fmod(w->spinDegrees_ + w->omega_ * dt * kRadToDeg, 360.0f);
    }
}

}  // namespace eng::detail
