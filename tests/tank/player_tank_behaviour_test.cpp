// The player tank's hit points: smoke below 50, a fresh fire on every hit that dies down
// unless paused, the mission controller told of each hit, the relay from child colliders,
// and the patriot missile.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/particle_emitter.h"
#include "state/main_game_info.h"
#include "tank/damage_upwards.h"
#include "tank/player_tank_behaviour.h"
#include "tests/support/test_world.h"

namespace {

using GlobalInfo::MainGameInfo;

/// The mission controller's side of a hit: counts the argument-less OnDamage it gets.
class HitCounter : public eng::Behaviour {
public:
    // Its receiver takes no parameter, so it counts a hit whatever the damage was.
    ENG_COMPONENT(HitCounter)
    static void Describe(eng::ClassBuilder<HitCounter>& c) { c.Receiver("OnDamage", &HitCounter::OnDamage); }
    int hits = 0;
    void OnDamage() { ++hits; }
};

// Builds the tank from three objects: a body with an inactive smoke child and an inactive flame
// child. Both start inactive, so a test that finds one active knows a hit switched it on.
class PlayerTankTest : public ::testing::Test {
protected:
    PlayerTankTest() {
        MainGameInfo::ResetForTests();
        // Most tests count down from these 120 hit points; the smoke cases overwrite them.
        MainGameInfo::health = 120;
        counter = engine.CreateObject("GameManager")->AddComponent<HitCounter>();

        eng::GameObject* body = engine.CreateObject("MainPlayer");
        eng::GameObject* smoke = engine.CreateObject("Smoke", body);
        smoke->SetActive(false);
        eng::GameObject* flame = engine.CreateObject("Flame", body);
        flame->SetActive(false);
        fire = flame->AddComponent<eng::ParticleEmitter>();
        // The full sizes of the fire, which the tests expect back after each new hit.
        fire->minSize = 1;
        fire->maxSize = 1.5f;
        tank = body->AddComponent<PlayerTankBehaviour>();
        // The parts are assigned before the first tick, because activation happens in that tick
        // and looks up the emitter on the flame object, even though that object is still inactive.
        tank->smokeParticle = smoke;
        tank->flameParticle = flame;
        engine.Tick(0.02f);  // first activation
        EXPECT_EQ(tank->flameEmitter.get(), fire);
    }
    // MainGameInfo is static and outlives the fixture, so health, pauseFlag or patriotFlag set by
    // one test would otherwise leak into the next.
    ~PlayerTankTest() override { MainGameInfo::ResetForTests(); }

    void Run(float seconds) {
        // The added half rounds to the nearest count of quarter-second ticks: Run(3) gives 12.5,
        // cut to 12.
        for (int i = 0, n = static_cast<int>(seconds / 0.25f + 0.5f); i < n; ++i) engine.Tick(0.25f);
    }
    void Hit(float amount) { tank->gameObject().SendMessage("OnDamage", amount); }

    // Must stay declared before engine, which is a reference into it and is bound in declaration
    // order.
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    HitCounter* counter = nullptr;
    eng::ParticleEmitter* fire = nullptr;
    PlayerTankBehaviour* tank = nullptr;
};

struct SmokeCase {
    float healthBefore;
    float amount;
    bool smokeOn;
};

// GoogleTest finds this by its name and prints a failing case as "55 - 10" instead of raw bytes.
void PrintTo(const SmokeCase& c, std::ostream* os) { *os << c.healthBefore << " - " << c.amount; }

class PlayerTankSmokeTest : public PlayerTankTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(PlayerTankSmokeTest, SmokeComesOnBelowFifty) {
    MainGameInfo::health = GetParam().healthBefore;
    Hit(GetParam().amount);
    EXPECT_FLOAT_EQ(MainGameInfo::health, GetParam().healthBefore - GetParam().amount);
    EXPECT_EQ(tank->smokeParticle->activeSelf(), GetParam().smokeOn);
    // The flame comes on in every case, also where the smoke stays off.
    EXPECT_TRUE(tank->flameParticle->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Threshold, PlayerTankSmokeTest,
                         ::testing::Values(SmokeCase{55, 10, true},    // 55 → 45
                                           SmokeCase{65, 10, false},   // 65 → 55
                                           SmokeCase{60, 10, false},   // exactly 50 is not below
                                           SmokeCase{50.5f, 1, true}));

TEST_F(PlayerTankTest, EveryHitRevivesTheFireAtFullSizeAndTellsTheController) {
    Hit(1);
    Run(3);  // fades by 0.1 per second
    EXPECT_NEAR(fire->minSize, 0.7f, 1e-4f);
    EXPECT_NEAR(fire->maxSize, 1.2f, 1e-4f);

    // A tiny hit on purpose: the fire returns to full size however small the damage is.
    Hit(0.1f);
    EXPECT_FLOAT_EQ(fire->minSize, 1);
    EXPECT_FLOAT_EQ(fire->maxSize, 1.5f);
    EXPECT_EQ(counter->hits, 2);

    // 20 seconds at 0.1 per second would take off 2, more than the larger size of 1.5, so both
    // sizes must stop at 0.
    Run(20);  // burnt out, not below zero
    EXPECT_FLOAT_EQ(fire->minSize, 0);
    EXPECT_FLOAT_EQ(fire->maxSize, 0);
    EXPECT_FALSE(tank->smokeParticle->activeSelf());  // 118.9 hit points left
}

TEST_F(PlayerTankTest, FireStandsStillWhilePaused) {
    Hit(5);
    // Paused only after the hit, so the fire is already burning; unpaused, the three seconds would
    // shrink both sizes by 0.3.
    MainGameInfo::pauseFlag = true;
    Run(3);
    EXPECT_FLOAT_EQ(fire->minSize, 1);
    EXPECT_FLOAT_EQ(fire->maxSize, 1.5f);
}

TEST_F(PlayerTankTest, ChildCollidersRelayTheirDamageToTheBody) {
    eng::GameObject* turret = engine.CreateObject("Turret", &tank->gameObject());
    // The message goes to the turret alone, so the loss of 7 from 120 can only have come through
    // this relay. One count at the controller shows that the hit is not passed on twice.
    turret->AddComponent<DamageUpwards>()->body = &tank->gameObject();
    turret->SendMessage("OnDamage", 7.0f);
    EXPECT_FLOAT_EQ(MainGameInfo::health, 113);
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(PlayerTankTest, OnShotFiresThePatriotMissileOnlyInPatriotMode) {
    auto missile = std::make_unique<eng::GameObject>(engine, "Patriot");
    // The raw pointer is taken before the move hands ownership of the template to the engine.
    tank->patriotMissile = missile.get();
    engine.AddTemplate(std::move(missile));
    eng::GameObject* launcher = engine.CreateObject("Launcher", &tank->gameObject());
    launcher->transform().SetPosition({1, 2, 3});
    tank->patriotMissilePos = launcher;

    tank->gameObject().SendMessage("OnShot");
    // The template is already registered here, so Find does not see templates, and a "Patriot"
    // found later is a spawned copy.
    EXPECT_EQ(engine.Find("Patriot"), nullptr);

    MainGameInfo::patriotFlag = true;
    tank->gameObject().SendMessage("OnShot");
    ASSERT_NE(engine.Find("Patriot"), nullptr);
    EXPECT_EQ(engine.Find("Patriot")->transform().position(), eng::Vec3(1, 2, 3));
}

}  // namespace
