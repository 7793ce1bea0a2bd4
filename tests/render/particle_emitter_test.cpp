/*
 * Runs emitters in a small world and checks how many particles live, where they are and when the
 * emitter itself goes. Tests set the emitter's fields and let Run pass the time, often with equal
 * limits so that chance plays no part. The last tests add a screen without a GPU, beside which an
 * emitter keeps at most the particles' lives and never moves them.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_emitter.h"
#include "tests/support/test_world.h"

namespace {

class EmitterTest : public ::testing::Test {
protected:
    EmitterTest() {
        object = engine.CreateObject("Smoke");
        emitter = object->AddComponent<eng::ParticleEmitter>();
        // Lives far longer than the runs below, so unless a test shortens them no particle dies
        // and the counts show emission alone.
        emitter->minEnergy = emitter->maxEnergy = 100;
    }
    void Run(float seconds) { world.Simulate(seconds); }
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::GameObject* object;
    eng::ParticleEmitter* emitter;
};

TEST_F(EmitterTest, EmitsAtItsRateWithSizesBetweenTheLimits) {
    emitter->minEmission = emitter->maxEmission = 20;
    emitter->minSize = 0.5f;
    emitter->maxSize = 1.5f;
    Run(1);
    EXPECT_NEAR(emitter->particleCount(), 20, 1);
    for (const auto& p : emitter->particles()) {
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 1.5f);
    }
    // New limits apply to new particles only.
    size_t before = emitter->particles().size();
    emitter->minSize = emitter->maxSize = 3;
    Run(0.5f);
    ASSERT_GT(emitter->particles().size(), before);
    int large = 0;
    // Half a second at 20 a second gives 10 new ones. The older particles are at most 1.5, and
    // equal limits make the new size exactly 3, so comparing with == is sound.
    for (const auto& p : emitter->particles()) large += p.size == 3 ? 1 : 0;
    EXPECT_NEAR(large, 10, 1);
}

TEST_F(EmitterTest, SwitchedOffItEmitsNothingAndParticlesDieOfAge) {
    emitter->minEmission = emitter->maxEmission = 50;
    emitter->minEnergy = emitter->maxEnergy = 0.5f;
    Run(0.4f);
    EXPECT_GT(emitter->particleCount(), 0);
    emitter->emit = false;
    // The youngest particle was born at about 0.4 s and lives 0.5 s, so all are gone by 0.9 s,
    // before this run ends at 1.0 s.
    Run(0.6f);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(EmitterTest, OneShotBurstsOncePerSwitchOn) {
    emitter->oneShot = true;
    emitter->minEmission = emitter->maxEmission = 30;
    Run(0.5f);
    EXPECT_EQ(emitter->particleCount(), 30);
    emitter->emit = false;
    Run(0.1f);
    emitter->emit = true;
    Run(0.1f);
    // The first 30 are still alive, and switching on again adds another 30.
    EXPECT_EQ(emitter->particleCount(), 60);
}

TEST_F(EmitterTest, NeverHoldsMoreThanItsMaximum) {
    emitter->maxParticles = 25;
    // Without the limit, half a second would give 500.
    emitter->minEmission = emitter->maxEmission = 1000;
    Run(0.5f);
    EXPECT_EQ(emitter->particleCount(), 25);
}

TEST_F(EmitterTest, StandsStillWhileTimeIsFrozen) {
    emitter->minEmission = emitter->maxEmission = 50;
    emitter->worldVelocity = {0, 2, 0};
    Run(0.2f);
    // A copy, so it keeps the old positions whatever the emitter does next. The upward velocity
    // would show in them if time still ran.
    auto before = emitter->particles();
    engine.time().timeScale = 0;
    Run(0.5f);
    ASSERT_EQ(emitter->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(emitter->particles()[i].position, before[i].position);
}

TEST_F(EmitterTest, AutodestructRemovesTheObjectOnceTheBurstIsGone) {
    emitter->oneShot = true;
    emitter->autodestruct = true;
    emitter->minEnergy = emitter->maxEnergy = 0.3f;
    // The raw object and emitter pointers are no good once the object is gone, so the checks go
    // through this reference, which then turns false.
    eng::Ref<eng::GameObject> ref = object;
    Run(0.2f);
    EXPECT_TRUE(ref);
    Run(0.3f);
    EXPECT_FALSE(ref);
}

TEST_F(EmitterTest, ColoursRunThroughTheAnimationOverALife) {
    emitter->colorAnimation = {{1, 0, 0, 1}, {0, 0, 1, 0}};
    eng::Particle p;
    // Energy counts down from startEnergy, so 1 of 2 left is half a life and an even mix of the
    // two colours.
    p.startEnergy = 2;
    p.energy = 1;  // half-way
    eng::Color c = emitter->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-6);
    EXPECT_NEAR(c.b, 0.5f, 1e-6);
    EXPECT_NEAR(c.a, 0.5f, 1e-6);
}

TEST_F(EmitterTest, LocalParticlesMoveWithTheEmitter) {
    emitter->useWorldSpace = false;
    emitter->oneShot = true;
    emitter->minEmission = emitter->maxEmission = 1;
    Run(0.02f);
    ASSERT_EQ(emitter->particleCount(), 1);
    object->transform().SetPosition({10, 0, 0});
    // No time passes after the move, so the position has to come from the emitter's transform at
    // the moment of asking.
    EXPECT_NEAR(emitter->WorldPosition(emitter->particles()[0]).x, 10, 1e-5);
}

// Beside a render module without a GPU nothing draws the particles, so they are not moved; how
// many live, and when an autodestructing emitter goes, come out as for an emitter that is drawn.
TEST(EmitterWithoutAGpu, KeepsTheCountAndTheAutodestructOfADrawnEmitterButMovesNothing) {
    struct Side {
        test_support::TestWorld world;
        eng::Engine& engine = world.engine;
        eng::ParticleEmitter* emitter = nullptr;
        eng::Ref<eng::GameObject> object;
    };
    Side drawn, headless;
    // Only this side gets a render module. The other has none at all and behaves as if drawn.
    headless.world.AddScreen();
    for (Side* side : {&drawn, &headless}) {
        side->object = side->engine.CreateObject("Smoke");
        side->emitter = side->object->AddComponent<eng::ParticleEmitter>();
        side->emitter->minEnergy = 0.1f;
        // Lives and rates are ranges here, so the counts can agree in every frame only if both
        // emitters draw the same random values in the same order.
        side->emitter->maxEnergy = 0.6f;
        side->emitter->minEmission = 30;
        side->emitter->maxEmission = 90;
        side->emitter->maxParticles = 20;
        side->emitter->worldVelocity = {0, 5, 0};
        side->emitter->autodestruct = true;
    }
    bool moved = false;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // This is at 0.5 s. The last particle lives at most 0.6 s more, so both emitters are gone
        // by about 1.1 s, within the 1.2 s of the loop.
        if (frame == 25) drawn.emitter->emit = headless.emitter->emit = false;
        drawn.engine.Tick(0.02f);
        headless.engine.Tick(0.02f);
        ASSERT_EQ(bool(drawn.object), bool(headless.object));
        // The emitters die with their objects, so this has to come before anything reads them.
        if (!drawn.object) break;
        ASSERT_EQ(drawn.emitter->particleCount(), headless.emitter->particleCount());
        for (const eng::Particle& p : drawn.emitter->particles()) moved = moved || p.position.y > 0;
        for (const eng::Particle& p : headless.emitter->particles()) EXPECT_EQ(p.position.y, 0);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(headless.object) << "the emitter went once its last particle died";
}

// Without a GPU only an autodestructing emitter has a use for its particles' lives.
TEST(EmitterWithoutAGpu, KeepsNoParticlesWhenNothingWaitsForThemToDie) {
    test_support::TestWorld world;
    world.AddScreen();
    auto* emitter = world.engine.CreateObject("Dust")->AddComponent<eng::ParticleEmitter>();
    world.Simulate(0.5f);
    // Asking for particles directly makes no difference: without autodestruct none are kept.
    emitter->Emit(5);
    EXPECT_EQ(emitter->particleCount(), 0);
}

}  // namespace
