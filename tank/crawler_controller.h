// CrawlerController: turns the player tank's wheel models into physics wheels and drives them.
//
// Set-up (first activation): the children of `wheelParent` are the wheel models, named with
// five characters, then the side ("L" left, anything else right), then the wheel number from
// 1 at the front ("WheelL1", "WheelR6"). For every model a wheel collider object is made under
// `wheelColliderParent` at the model's local position. A name that breaks the convention (too
// short, no number, a number beyond the wheels per side, a slot taken twice, a slot left
// empty) is logged with the wheel object's path and the controller switches itself off
// before making anything.
//
// Every frame: each wheel model is put where its collider's suspension ray meets the ground
// (or at full travel when it finds none), read from the ray the collider cast in the last
// physics step rather than cast again (headless runs without a GPU skip this: only the
// models' looks depend on it), and spun by rpm × kSpinDegreesPerRpm degrees per second; then
// the drive follows the throttle MainGameInfo::spd: above 0 forward with torque
// spd × (speed + kTorqueForward), below 0 backward with spd × (speed + kTorqueReverse), on
// every wheel, with the forward grip falling with the cube of the wheel's speed (DriveFriction); otherwise (0 or not a number) every
// wheel is braked with kIdleBrake and the idle grip, and the smoke trail's minimum size is 0.
//
// Turning (ours): while the throttle is not 0, `steer` (-1 full left .. 1 full right, set by
// the Steer message) moves `turnSplit` of the torque between the sides and a yaw assist turns
// the hull towards steer × turnRate degrees per second; steering right turns the hull right
// whether driving forward or backward. At throttle 0 the tank does nothing but brake, whatever
// the steering, so it cannot turn on the spot. The PlayerTank template drives at a
// brisk pace with |spd| about 0.05 and tops out near 240 × |spd| units per second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_emitter.h"

namespace eng {
class PhysicsWorld;
class Rigidbody;
}  // namespace eng

class CrawlerController : public eng::Behaviour {
public:
    ENG_COMPONENT(CrawlerController)
    static void Describe(eng::ClassBuilder<CrawlerController>& c) {
        c.Field("wheelParent", &CrawlerController::wheelParent);
        c.Field("wheelColliderParent", &CrawlerController::wheelColliderParent);
        c.Field("suspensionDistance", &CrawlerController::suspensionDistance);
        c.Field("smokeTrail", &CrawlerController::smokeTrail);
        c.Field("speed", &CrawlerController::speed);
        c.Field("turnSplit", &CrawlerController::turnSplit);
        c.Field("turnRate", &CrawlerController::turnRate);
        c.Receiver("Steer", &CrawlerController::Steer);
    }

    // [SECTION] Constants
    static constexpr float kWheelMass = 1;                ///< kg
    static constexpr float kWheelRadius = 0.2f;           ///< units
    static constexpr float kSpring = 5000;                ///< N per unit
    static constexpr float kDamper = 45;                  ///< N per unit/s
    static constexpr float kTargetPosition = 0.1f;
    static constexpr float kTorqueForward = 200;          ///< N·m base, forward
    static constexpr float kTorqueReverse = 20;           ///< N·m base, reverse
    static constexpr float kIdleBrake = 250;              ///< N·m
    static constexpr float kStandstillRps = 1.0f / 60.0f; ///< revolutions per second assumed at exactly 0 rpm
    static constexpr float kSpinDegreesPerRpm = 6;        ///< model spin, degrees per second per rpm

    /// The forward grip while driving, for a wheel turning at `rpm`.
    static eng::WheelFrictionCurve DriveFriction(float rpm);
    /// The forward grip while idle.
    static eng::WheelFrictionCurve IdleFriction();

    // [SECTION] Fields
    eng::Ref<eng::GameObject> wheelParent;          ///< its children are the wheel models
    eng::Ref<eng::GameObject> wheelColliderParent;  ///< the wheel collider objects go below it
    float suspensionDistance = 0.3f;                ///< travel of every wheel, units
    eng::Ref<eng::ParticleEmitter> smokeTrail;      ///< minimum particle size 1 while driving, 0 idle
    int32_t wheelCount = 0;                         ///< wheels per side
    std::vector<eng::Ref<eng::GameObject>> leftWheel, rightWheel;  ///< slot = wheel number - 1
    std::vector<eng::Ref<eng::WheelCollider>> leftWheelCollider, rightWheelCollider;
    float speed = 100;                              ///< torque bonus added to the base, N·m

    float turnSplit = 0.5f;  ///< share of the torque moved to the outer side at full steering
    float turnRate = 45;     ///< degrees per second the yaw assist aims for at full steering
    float steer = 0;         ///< -1 (left) .. 1 (right); the Steer message sets it

    // [SECTION] Moments
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    // [SECTION] Operations
    void Steer(float value);
    /// False (with log lines) when the wheel models cannot be sorted into the slots.
    bool SetUp();

private:
    void PlaceWheel(eng::GameObject* model, eng::WheelCollider* wheel, float dt);
    void Drive(float throttle);
    void SetSmokeSize(float size);
    eng::WheelCollider* MakeCollider(eng::GameObject& model);

    eng::Ref<eng::Rigidbody> body_;
    eng::PhysicsWorld* world_ = nullptr;
    bool placeModels_ = true;  // false headless without a GPU, where nobody sees the wheel models
};
