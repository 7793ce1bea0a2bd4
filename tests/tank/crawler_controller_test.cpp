// The drive controller on the PlayerTank template and on hand-built wheel sets.
#include <cmath>

#include "platform/render/particle_emitter.h"
#include "tank/crawler_controller.h"
#include "tests/tank/tank_fixture.h"

namespace {

using eng::Vec3;
using Info = GlobalInfo::MainGameInfo;

// Puts the real tank template on the physics ground, sets the throttle through the static
// Info::spd, steps the engine and reads the result back from the wheel colliders, the hull pose
// and the wheel models. The controller fills its wheel lists during the first simulated frame, so
// a test has to simulate before it looks at any wheel. The throttle belongs to no tank: it carries
// over when one is destroyed and another spawned, so tests that loop set it back to zero
// themselves.
class CrawlerControllerTest : public TankScene {
protected:
    eng::GameObject* tank = nullptr;
    CrawlerController* crawler = nullptr;

    // Each call overwrites both pointers, so a loop that destroys its tank must spawn the next one
    // before using them again.
    void SpawnTank(Vec3 at = {0, 0.15f, 0}) {
        tank = Spawn("PlayerTank", at);
        crawler = tank->GetComponent<CrawlerController>();
    }
    // Lists the left side first, then the right. The list is empty until the controller's set-up
    // has run, and a loop over it would then check nothing.
    std::vector<eng::WheelCollider*> Colliders() const {
        std::vector<eng::WheelCollider*> all;
        for (auto& w : crawler->leftWheelCollider) all.push_back(w.get());
        for (auto& w : crawler->rightWheelCollider) all.push_back(w.get());
        return all;
    }
    eng::Rigidbody* body() const { return tank->GetComponent<eng::Rigidbody>(); }
};

TEST_F(CrawlerControllerTest, TemplateSettlesOnItsSuspensionAndStaysPutWhileIdle) {
    Ground();
    SpawnTank();
    Simulate(4);
    // The count is per side, so 6 here goes with the 12 colliders below.
    ASSERT_EQ(crawler->wheelCount, 6);
    ASSERT_EQ(Colliders().size(), 12u);
    for (auto* w : Colliders()) {
        EXPECT_TRUE(w->isGrounded()) << w->gameObject().name();
        EXPECT_GT(w->compression(), 0.01f);
        EXPECT_LT(w->compression(), 0.3f) << "not bottomed out";
        EXPECT_EQ(w->motorTorque, 0);
        EXPECT_EQ(w->brakeTorque, CrawlerController::kIdleBrake);
        EXPECT_EQ(w->forwardFriction, CrawlerController::IdleFriction());
    }
    EXPECT_LT(eng::Length(body()->velocity()), 0.02f);
    Vec3 rest = tank->transform().position();
    Simulate(3);
    EXPECT_LT(eng::Distance(tank->transform().position(), rest), 0.01f) << "braked with the idle values";
}

TEST_F(CrawlerControllerTest, ThrottleAboveZeroDrivesForwardAndBelowZeroBackward) {
    // Torque is scaled differently each way, so both signs are run through the same checks.
    for (float throttle : {0.05f, -0.05f}) {
        SCOPED_TRACE(throttle);
        Ground();
        SpawnTank();
        Simulate(2);
        Vec3 start = tank->transform().position();
        Info::spd = throttle;
        Simulate(3);
        float moved = tank->transform().position().z - start.z;
        // The sign factor turns reverse travel positive: a move of -1.5 under a negative throttle
        // counts as 1.5, so a tank going the wrong way fails.
        EXPECT_GT(moved * (throttle > 0 ? 1 : -1), 1.0f);
        EXPECT_LT(std::abs(tank->transform().position().x - start.x), 0.2f) << "straight ahead";
        // The template's speed is 100, as the steering test's factor of 300 shows, so 0.05 gives
        // 0.05 * 300 = 15 forward and -0.05 gives -0.05 * 120 = -6 in reverse. Nothing steers
        // here, so both sides get the same torque.
        const float torque = throttle * (crawler->speed + (throttle > 0 ? 200 : 20));
        for (auto* w : Colliders()) {
            EXPECT_FLOAT_EQ(w->motorTorque, torque);
            EXPECT_EQ(w->brakeTorque, 0);
            EXPECT_EQ(w->forwardFriction, CrawlerController::DriveFriction(w->rpm())) << "from this frame's rpm";
            EXPECT_GT(w->rpm() * throttle, 0) << "rolling the driven way";
        }
        // Without this reset the next tank would already be driving during its two seconds of
        // settling.
        Info::spd = 0;
        engine.Destroy(tank);
        engine.Destroy(engine.Find("Ground"));
        // Gives the engine a frame to act on both Destroy calls, so the next round's lookup of
        // "Ground" by name meets only its own.
        engine.Tick(0.02f);
    }
}

TEST_F(CrawlerControllerTest, NotANumberThrottleIsIdle) {
    Ground();
    SpawnTank();
    Simulate(1);
    // NaN is neither above nor below zero, and a torque multiplied from it would be NaN too, so it
    // has to end up in the idle case.
    Info::spd = std::nanf("");
    Simulate(0.1f);
    for (auto* w : Colliders()) {
        EXPECT_EQ(w->motorTorque, 0);
        EXPECT_EQ(w->brakeTorque, CrawlerController::kIdleBrake);
    }
}

TEST_F(CrawlerControllerTest, ALongFirstFrameLeavesTheTankOnItsWheelsAndDriving) {
    // A frozen loading screen hands play a first frame of up to a third of a second.
    float restHeight = 0;
    // The 0.02 round must stay first: it records the rest height the two long frames are measured
    // against.
    for (float firstFrame : {0.02f, 0.25f, 1.0f / 3}) {
        SCOPED_TRACE(firstFrame);
        Ground();
        SpawnTank({0, 0, 0});
        engine.Tick(firstFrame);
        Simulate(2);
        for (auto* w : Colliders()) EXPECT_TRUE(w->isGrounded()) << w->gameObject().name();
        const float height = tank->transform().position().y;
        // Comparing floats with == works here because both sides come from the same literal.
        if (firstFrame == 0.02f) restHeight = height;
        EXPECT_NEAR(height, restHeight, 0.01f) << "on its suspension, as at any frame rate";
        const float startZ = tank->transform().position().z;
        Info::spd = 0.05f;
        Simulate(3);
        EXPECT_GT(tank->transform().position().z - startZ, 1.0f) << "drives under throttle";
        Info::spd = 0;
        engine.Destroy(tank);
        engine.Destroy(engine.Find("Ground"));
        engine.Tick(0.02f);
    }
}

// The values are 5000 and 2500 times (60 / rpm) cubed. At 60 rpm the factor is 1; at 120 it is
// 1/8, so 5000 becomes 625. A cube keeps its sign, so -60 gives negative values. Zero would divide
// by zero and instead gets what 1 rpm gives, 60 cubed or 216000 times the base.
TEST(CrawlerFriction, GripFallsWithTheCubeOfTheWheelSpeed) {
    struct Case {
        float rpm, extremum, asymptote;
    };
    for (Case c : {Case{0, 5000 * 216000.0f, 2500 * 216000.0f}, Case{60, 5000, 2500}, Case{120, 625, 312.5f},
                   Case{-60, -5000, -2500}}) {
        eng::WheelFrictionCurve f = CrawlerController::DriveFriction(c.rpm);
        EXPECT_FLOAT_EQ(f.extremumValue, c.extremum) << c.rpm;
        EXPECT_FLOAT_EQ(f.asymptoteValue, c.asymptote) << c.rpm;
        EXPECT_EQ(f.extremumSlip, 1);
        EXPECT_EQ(f.asymptoteSlip, 2);
        EXPECT_EQ(f.stiffness, 1);
    }
}

// One turn per minute is 360 degrees in 60 seconds, hence the 6. Over a frame of 0.02 s that makes
// 0.12 degrees per rpm.
TEST_F(CrawlerControllerTest, WheelModelsSpinBySixDegreesPerSecondPerRpm) {
    Ground();
    SpawnTank();
    Simulate(1);
    Info::spd = 0.05f;
    Simulate(1);
    eng::GameObject* model = crawler->leftWheel[2].get();
    eng::WheelCollider* wheel = crawler->leftWheelCollider[2].get();
    eng::Quat before = model->transform().localRotation();
    engine.Tick(0.02f);
    float expected = wheel->rpm() * 6 * 0.02f;
    // Needs more than about 8.3 rpm. With hardly any turn the axis checked below would be mostly
    // rounding noise.
    ASSERT_GT(expected, 1) << "turning fast enough to measure";
    // Multiplying by the inverse on the left leaves the turn in the model's own frame, so its axis
    // can be compared with plain x however the model was already turned.
    eng::Quat turn = glm::inverse(before) * model->transform().localRotation();
    EXPECT_NEAR(eng::AngleBetween(turn, eng::QuatIdentity()), expected, 1e-2f);
    EXPECT_GT(glm::dot(glm::axis(turn), eng::kVecRight), 0.999f) << "about the model's own x axis";
}

TEST_F(CrawlerControllerTest, ModelsRestOnTheGroundAndHangAtFullTravelWithoutIt) {
    // Ground only under the right side; the body is held still in the air.
    auto* ground = engine.CreateObject("Half");
    // With a width of 9 around x = 5 the box spans x 0.5 to 9.5, clear of the left wheels, and its
    // top lies at y = 0.
    ground->transform().SetPosition({5, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {9, 1, 20};
    SpawnTank({0, 0.05f, 0});
    // Otherwise the hull would fall and tip over its unsupported left side while the wheels are
    // measured.
    body()->isKinematic = true;
    Simulate(0.1f);
    const float travel = crawler->suspensionDistance;
    for (size_t i = 0; i < 6; ++i) {
        eng::WheelCollider* l = crawler->leftWheelCollider[i].get();
        Vec3 origin = l->transform().TransformPoint(l->center);
        // With no contact the model hangs the whole suspension distance below the collider's
        // centre, straight down because the hull is level.
        EXPECT_NEAR(eng::Distance(crawler->leftWheel[i]->transform().position(), origin - eng::kVecUp * travel), 0, 1e-4f);
        EXPECT_FALSE(l->isGrounded());
        EXPECT_NEAR(crawler->rightWheel[i]->transform().position().y, CrawlerController::kWheelRadius, 1e-3f)
            << "wheel centre one radius above the ground";
    }
}

TEST_F(CrawlerControllerTest, HeadlessWithoutAGpuTheModelsStayPutWhileTheDriveWorks) {
    world.AddScreen();  // draws nothing
    Ground();
    SpawnTank();
    Simulate(0.02f);  // set-up
    ASSERT_EQ(crawler->leftWheel.size(), 6u);
    // Kept in local space, since the world position changes as the tank drives.
    Vec3 model = crawler->leftWheel[0]->transform().localPosition();
    Simulate(1);
    Info::spd = 0.05f;
    Simulate(1);
    EXPECT_EQ(crawler->leftWheel[0]->transform().localPosition(), model) << "nobody sees the models";
    EXPECT_GT(tank->transform().position().z, 0.5f) << "the tank drives all the same";
}

TEST_F(CrawlerControllerTest, SteeringTurnsWhileDrivingAndDoesNothingAtThrottleZero) {
    Ground();
    SpawnTank();
    Simulate(2);
    crawler->Steer(1);
    Vec3 rest = tank->transform().position();
    Simulate(2);
    EXPECT_LT(eng::Distance(tank->transform().position(), rest), 0.01f) << "idle: braked, no turning";
    EXPECT_LT(eng::AngleBetween(tank->transform().rotation(), eng::QuatIdentity()), 0.5f);

    Info::spd = 0.05f;
    // Goes by message name, so this also covers the receiver, where the other calls use the method
    // directly.
    tank->SendMessage("Steer", 1.0f);
    Simulate(3);
    Vec3 heading = tank->transform().forward();
    // For a level hull forward().x is the sine of the heading, so 0.3 is about 17 degrees.
    EXPECT_GT(heading.x, 0.3f) << "turned right";
    Info::spd = 0.05f;
    crawler->Steer(-1);
    Simulate(5);
    float back = tank->transform().forward().x;
    EXPECT_LT(back, heading.x - 0.3f) << "and back to the left";
    // Steering left takes from the left side what it adds to the right: 15 * (1 - turnSplit) and
    // 15 * (1 + turnSplit), still 30 for each pair of wheels.
    EXPECT_FLOAT_EQ(crawler->leftWheelCollider[0]->motorTorque, 0.05f * 300 * (1 - crawler->turnSplit));
    EXPECT_FLOAT_EQ(crawler->rightWheelCollider[0]->motorTorque, 0.05f * 300 * (1 + crawler->turnSplit));

    Info::spd = -0.05f;  // reversing, steering right still turns the hull right
    // In reverse the left side must run back more slowly than the right to swing the nose right,
    // so the split has to change sides with the throttle's sign.
    crawler->Steer(1);
    Simulate(3);
    EXPECT_GT(tank->transform().forward().x, back + 0.3f);
}

// [SECTION] Set-up with hand-built wheel sets

class CrawlerSetUp : public TankScene {
protected:
    // Builds a tank with one model per name and an empty collider parent, then runs one frame so
    // the controller's set-up is done on return. Each model's z is its index in the list, which
    // lets a test tell which model a collider was made from.
    CrawlerController* Build(const std::vector<std::string>& names, eng::ParticleEmitter** smoke = nullptr) {
        auto* root = engine.CreateObject("Tank");
        // Kept inactive until both parents and the smoke are assigned, because set-up reads them
        // once the object is active.
        root->SetActive(false);
        auto* wheels = engine.CreateObject("Wheels", root);
        for (size_t i = 0; i < names.size(); ++i)
            engine.CreateObject(names[i], wheels)->transform().SetLocalPosition({0, 0, float(i)});
        auto* colliders = engine.CreateObject("WheelColliders", root);
        auto* c = root->AddComponent<CrawlerController>();
        c->wheelParent = wheels;
        c->wheelColliderParent = colliders;
        if (smoke) {
            *smoke = engine.CreateObject("Smoke", root)->AddComponent<eng::ParticleEmitter>();
            c->smokeTrail = *smoke;
        }
        root->SetActive(true);
        engine.Tick(0.02f);
        return c;
    }
    size_t ColliderObjects() { return engine.Find("Tank/WheelColliders")->children().size(); }
};

// The names come out of order to show that the number picks the slot: WheelL2 is third in the
// list, so it has z = 2, yet lands in leftWheel[1].
TEST_F(CrawlerSetUp, SortsModelsIntoSlotsByNameWithAnythingButLForTheRight) {
    CrawlerController* c = Build({"WheelR2", "Wheell1", "WheelL2", "WheelL1"});
    ASSERT_TRUE(c->enabled());
    ASSERT_EQ(c->wheelCount, 2);
    EXPECT_EQ(c->leftWheel[0]->name(), "WheelL1");
    EXPECT_EQ(c->leftWheel[1]->name(), "WheelL2");
    EXPECT_EQ(c->rightWheel[0]->name(), "Wheell1") << "a lower-case l is the right side";
    EXPECT_EQ(c->rightWheel[1]->name(), "WheelR2");
    EXPECT_EQ(ColliderObjects(), 4u);
    eng::WheelCollider* w = c->leftWheelCollider[1].get();
    EXPECT_EQ(w->transform().localPosition(), Vec3(0, 0, 2)) << "where the model was made";
    EXPECT_EQ(w->radius, 0.2f);
    EXPECT_EQ(w->mass, 1);
    EXPECT_EQ(w->suspensionSpring.spring, 5000);
    EXPECT_EQ(w->suspensionSpring.damper, 45);
    EXPECT_FLOAT_EQ(w->suspensionSpring.targetPosition, 0.1f);
    EXPECT_EQ(w->sidewaysFriction, eng::DefaultSidewaysFriction()) << "left as the engine's default";
}

TEST_F(CrawlerSetUp, NamesThatBreakTheConventionAreLoggedAndSwitchTheDriveOff) {
    struct Case {
        std::vector<std::string> names;
        std::string logged;
    };
    // In turn: a misspelt name, no number, a number beyond the one wheel per side that two models
    // allow, a slot taken twice, and an odd count that leaves L2 without a partner.
    for (const Case& k : std::vector<Case>{{{"WheelL1", "WheelR1", "Whee1"}, "\"Tank/Wheels/Whee1\""},
                                           {{"WheelL1", "WheelRx"}, "\"Tank/Wheels/WheelRx\""},
                                           {{"WheelL1", "WheelR2"}, "\"Tank/Wheels/WheelR2\""},
                                           {{"WheelL1", "WheelL1"}, "wheel L1 is already"},
                                           {{"WheelL1", "WheelL2", "WheelR1"}, "\"Tank/Wheels/WheelL2\""}}) {
        SCOPED_TRACE(k.logged);
        // Each round logs the same switch-off message, so an earlier round's text would satisfy
        // the check.
        engine.log().ClearCaptured();
        CrawlerController* c = Build(k.names);
        EXPECT_TRUE(engine.log().CapturedContains(k.logged));
        EXPECT_TRUE(engine.log().CapturedContains("the drive is switched off"));
        EXPECT_FALSE(c->enabled());
        // Each set also holds a valid WheelL1, so this shows that one bad name leaves no partly
        // built set behind.
        EXPECT_EQ(ColliderObjects(), 0u) << "nothing made";
        engine.Destroy(engine.Find("Tank"));
        engine.Tick(0.02f);
    }
}

// Unlike a bad name, an empty set leaves the controller enabled, and the smoke still follows the
// throttle.
TEST_F(CrawlerSetUp, NoWheelsMeansNoCollidersAndOnlyTheSmokeIsSet) {
    eng::ParticleEmitter* smoke = nullptr;
    CrawlerController* c = Build({}, &smoke);
    EXPECT_TRUE(c->enabled());
    EXPECT_EQ(c->wheelCount, 0);
    EXPECT_EQ(ColliderObjects(), 0u);
    EXPECT_EQ(smoke->minSize, 0);
    Info::spd = 1;
    engine.Tick(0.02f);
    EXPECT_EQ(smoke->minSize, 1) << "driving";
    Info::spd = 0;
    engine.Tick(0.02f);
    EXPECT_EQ(smoke->minSize, 0);
}

}  // namespace
