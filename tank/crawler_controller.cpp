/*
 * Makes a physics collider for each wheel model at start, then drives the colliders and lets the
 * models follow them. SetUp sorts the models into left and right slots and fills the collider
 * lists in the same order, so one index means the same wheel in a side's model and collider lists.
 * From then on the physics step applies the yaw torque, while the frame update places the models
 * and then sets motor torque, brakes and grip. Both read the global throttle MainGameInfo::spd and
 * the stored steer value.
 */
#include "tank/crawler_controller.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_module.h"
#include "state/main_game_info.h"

using eng::GameObject;
using eng::Vec3;
using eng::WheelCollider;
using eng::WheelFrictionCurve;

// [SECTION] Constants

WheelFrictionCurve CrawlerController::DriveFriction(float rpm) {
    // Exactly 0 rpm would make the cube 0 and the divisions below infinite, so 1 rpm stands in for
    // it.
    float rps = rpm == 0 ? kStandstillRps : rpm / 60;
    float c = rps * rps * rps;  // the cube keeps the sign
    // At 60 rpm c is 1 and the curve equals IdleFriction; at 120 rpm c is 8 and the values fall to
    // 625 and 312.5.
    return {1, 5000 / c, 2, 2500 / c, 1};
}

WheelFrictionCurve CrawlerController::IdleFriction() { return {1, 5000, 2, 2500, 1}; }

// [SECTION] Set-up

namespace {

/// The side and slot of a wheel model's name, or a reason why it has none.
struct WheelName {
    bool left = false;
    int number = 0;
    // Empty means the name was accepted; only then may number be used as a slot.
    std::string problem;
};

WheelName ParseWheelName(std::string_view name, int wheelCount) {
    WheelName w;
    // The side is at index 5 and the digits start at index 6, so seven characters is the shortest
    // name with a digit.
    if (name.size() < 7) {
        w.problem = "the name is too short";
        return w;
    }
    w.left = name[5] == 'L';
    std::string_view digits = name.substr(6);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), w.number);
    // The number must use up the rest of the name: "WheelL1a" stops at the "a" and is refused, as
    // is a number too large for an int.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        w.problem = "\"" + std::string(digits) + "\" is not a wheel number";
    } else if (w.number < 1 || w.number > wheelCount) {
        w.problem = "wheel number " + std::to_string(w.number) + " is not between 1 and " + std::to_string(wheelCount) +
                    " (" + std::to_string(wheelCount) + " wheels per side)";
    }
    return w;
}

}  // namespace

void CrawlerController::OnStart() {
    world_ = &eng::PhysicsWorld::Of(engine());
    // The wheel models are only seen: a headless run without a GPU leaves them where they are.
    const eng::RenderModule* render = engine().Get<eng::RenderModule>();
    // Only a render module without a GPU turns placement off; with no render module at all the
    // models are still placed.
    placeModels_ = !render || render->hasGpu();
    if (!SetUp()) {
        log().Error("CrawlerController on \"{}\": the drive is switched off", gameObject().Path());
        // A failed SetUp can leave wheelCount set while the collider lists are empty, and Drive
        // indexes them up to wheelCount.
        SetEnabled(false);
    }
}

bool CrawlerController::SetUp() {
    GameObject* parent = wheelParent.get();
    GameObject* colliderParent = wheelColliderParent.get();
    if (!parent || !colliderParent) {
        log().Error("CrawlerController on \"{}\": {} is not set", gameObject().Path(),
                    !parent ? "wheelParent" : "wheelColliderParent");
        return false;
    }
    const auto& models = parent->children();
    // An odd count cannot pass: 13 models give 6 slots per side, 12 in all, so at least one model
    // is out of range or a duplicate.
    wheelCount = int32_t(models.size() / 2);
    const size_t slots = static_cast<size_t>(wheelCount);
    std::vector<eng::Ref<GameObject>> left(slots), right(slots);
    bool ok = true;
    for (auto& model : models) {
        WheelName w = ParseWheelName(model->name(), wheelCount);
        auto& side = w.left ? left : right;
        // The problem test comes first because number - 1 is a valid index only for an accepted
        // name.
        if (w.problem.empty() && side[size_t(w.number - 1)])
            w.problem = "wheel " + std::string(w.left ? "L" : "R") + std::to_string(w.number) + " is already \"" +
                        side[size_t(w.number - 1)]->name() + "\"";
        if (!w.problem.empty()) {
            log().Error("CrawlerController on \"{}\": wheel object \"{}\" breaks the wheel naming (five characters, L for "
                        "left or another letter for right, the wheel number from 1 at the front): {}",
                        gameObject().Path(), model->Path(), w.problem);
            ok = false;
            // Carries on so that one run reports every misnamed model.
            continue;
        }
        side[size_t(w.number - 1)] = model.get();
    }
    for (int i = 0; ok && i < wheelCount; ++i)
        for (bool isLeft : {true, false})
            if (!(isLeft ? left : right)[size_t(i)]) {
                log().Error("CrawlerController on \"{}\": no wheel object for {} wheel {} under \"{}\"",
                            gameObject().Path(), isLeft ? "left" : "right", i + 1, parent->Path());
                ok = false;
            }
    if (!ok) return false;

    leftWheel = std::move(left);
    rightWheel = std::move(right);
    leftWheelCollider.assign(size_t(wheelCount), nullptr);
    rightWheelCollider.assign(size_t(wheelCount), nullptr);
    for (size_t i = 0; i < size_t(wheelCount); ++i) {
        leftWheelCollider[i] = MakeCollider(*leftWheel[i]);
        rightWheelCollider[i] = MakeCollider(*rightWheel[i]);
    }
    // Without a rigidbody set-up still succeeds; OnFixedUpdate then leaves out the yaw assist.
    body_ = colliderParent->GetComponentInParent<eng::Rigidbody>();
    return true;
}

WheelCollider* CrawlerController::MakeCollider(GameObject& model) {
    GameObject* o = engine().CreateObject(model.name() + "Collider", wheelColliderParent.get());
    // The model's own rotation is left out, so the collider's up axis, which PlaceWheel uses as
    // the suspension direction, follows the collider parent.
    o->transform().SetLocalPose(model.transform().localPosition(), eng::QuatIdentity());
    auto* w = o->AddComponent<WheelCollider>();
    w->mass = kWheelMass;
    w->radius = kWheelRadius;
    w->suspensionDistance = suspensionDistance;
    w->suspensionSpring = {kSpring, kDamper, kTargetPosition};
    // Holds the wheel until the first Drive call replaces this with 0 or kIdleBrake.
    w->brakeTorque = eng::kInfinity;
    return w;
}

// [SECTION] Every physics step: the yaw assist

void CrawlerController::OnFixedUpdate() {
    const float t = GlobalInfo::MainGameInfo::spd;
    eng::Rigidbody* body = body_.get();
    // The paired comparison also stops on NaN, which a test for 0 would let through; Drive uses
    // the same one, so both agree on when the tank is driving.
    if (!(t > 0 || t < 0) || steer == 0 || !body) return;
    Vec3 up = body->transform().up();
    // Clamped again because steer is a public field and can be set without going through Steer.
    float target = eng::Clamp(steer, -1, 1) * turnRate * eng::kDegToRad;
    float current = glm::dot(body->angularVelocity(), up);
    constexpr float kResponse = 0.1f;  // seconds to close the gap between the yaw rates
    // From rest at full steering and 45 degrees per second the target is 0.785 rad/s, giving 7.85
    // rad/s²; this shrinks as the gap closes and reverses past the target.
    body->AddTorque(up * ((target - current) / kResponse), eng::ForceMode::Acceleration);
}

// [SECTION] Every frame: wheel placement, then the drive

void CrawlerController::OnUpdate() {
    const float dt = time().deltaTime;
    if (placeModels_) {
        for (size_t i = 0; i < leftWheel.size(); ++i) PlaceWheel(leftWheel[i].get(), leftWheelCollider[i].get(), dt);
        for (size_t i = 0; i < rightWheel.size(); ++i) PlaceWheel(rightWheel[i].get(), rightWheelCollider[i].get(), dt);
    }
    Drive(GlobalInfo::MainGameInfo::spd);
}

void CrawlerController::PlaceWheel(GameObject* model, WheelCollider* wheel, float dt) {
    if (!model || !wheel || !world_) return;
    const eng::Transform& t = wheel->transform();
    const Vec3 up = t.up();
    const Vec3 origin = t.TransformPoint(wheel->center);
    // The suspension ray of the last physics step says where the ground is; only a wheel whose
    // step cast none (a kinematic body, or before the first step) casts one here.
    float drop = 0;
    eng::RaycastHit hit;
    // With travel 0.3 and radius 0.2 the fallback ray is 0.5 long; ground 0.4 below the origin
    // puts the wheel centre 0.2 below it, and no hit puts it 0.3 below.
    if (wheel->GetSuspensionDrop(drop))
        model->transform().SetPosition(origin - up * drop);
    else if (world_->Raycast(origin, -up, hit, wheel->suspensionDistance + wheel->radius))
        model->transform().SetPosition(hit.point + up * wheel->radius);
    else
        model->transform().SetPosition(origin - up * wheel->suspensionDistance);
    model->transform().Rotate(Vec3(wheel->rpm() * kSpinDegreesPerRpm * dt, 0, 0));
}

// Both branches write motor torque, brake torque and grip, so nothing set while driving lingers at
// idle, or the reverse.
void CrawlerController::Drive(float t) {
    if (t > 0 || t < 0) {
        SetSmokeSize(1);
        // With speed 100, throttle 0.04 gives 12 and -0.04 gives -4.8. Full right steering at a
        // split of 0.5 then makes left and right 18 and 6 forward, -2.4 and -7.2 in reverse.
        const float torque = t * (speed + (t > 0 ? kTorqueForward : kTorqueReverse));
        // Steering right pushes the left side forward harder (or pulls it back less when reversing),
        // so the hull turns right either way.
        const float shift = std::abs(torque) * eng::Clamp(steer, -1, 1) * turnSplit;
        for (size_t i = 0; i < size_t(wheelCount); ++i) {
            WheelCollider* l = leftWheelCollider[i].get();
            WheelCollider* r = rightWheelCollider[i].get();
            // Wheels are driven in pairs, so neither side gets its part of the shift without the
            // other; the idle branch handles each collider alone.
            if (!l || !r) continue;
            // Clears the idle brake, or the infinite one from MakeCollider, which would otherwise
            // work against the motor.
            l->brakeTorque = 0;
            r->brakeTorque = 0;
            l->motorTorque = torque + shift;
            r->motorTorque = torque - shift;
            l->forwardFriction = DriveFriction(l->rpm());
            r->forwardFriction = DriveFriction(r->rpm());
        }
        return;
    }
    SetSmokeSize(0);
    for (size_t i = 0; i < size_t(wheelCount); ++i)
        for (WheelCollider* w : {leftWheelCollider[i].get(), rightWheelCollider[i].get()}) {
            if (!w) continue;
            w->motorTorque = 0;
            w->brakeTorque = kIdleBrake;
            w->forwardFriction = IdleFriction();
        }
}

void CrawlerController::SetSmokeSize(float size) {
    if (eng::ParticleEmitter* e = smokeTrail.get()) e->minSize = size;
}

// NaN and infinities become 0 instead of reaching the torque sums; the value then holds until
// steer is next set.
void CrawlerController::Steer(float value) { steer = std::isfinite(value) ? eng::Clamp(value, -1, 1) : 0; }
