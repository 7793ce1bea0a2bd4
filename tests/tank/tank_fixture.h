// Tank scenes for the drive and shell tests, on the tests' one world builder
// (tests/support/test_world.h): physics, the shipped level data's templates (PlayerTank and the
// shells), flat ground, and a probe that sums OnDamage messages.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/kits/register.h"
#include "platform/physics/register.h"
#include "platform/render/register.h"
#include "state/main_game_info.h"
#include "tank/register.h"
#include "tests/support/test_world.h"

class DamageProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(DamageProbe)
    static void Describe(eng::ClassBuilder<DamageProbe>& c) { c.Receiver("OnDamage", &DamageProbe::OnDamage); }
    float taken = 0;
    int hits = 0;
    void OnDamage(float amount) {
        taken += amount;
        ++hits;
    }
};

class TankScene : public ::testing::Test {
protected:
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PhysicsWorld& physics = world.physics;

    void SetUp() override {
        GlobalInfo::MainGameInfo::ResetForTests();
        eng::RegisterPhysicsComponents(engine.registry());
        eng::RegisterKitComponents(engine.registry());
        eng::RegisterRenderComponents(engine.registry());
        RegisterTankComponents(engine.registry());
        ASSERT_TRUE(world.UseShippedLevelData()) << "TB_SOURCE_DIR names the source tree (ctest sets it)";
    }
    void TearDown() override { GlobalInfo::MainGameInfo::ResetForTests(); }

    /// Flat ground tagged "Terrain" whose top is at y = 0.
    eng::GameObject* Ground(float size = 200) { return world.FlatGround(size); }
    /// A static box with a damage probe.
    eng::GameObject* Target(const std::string& name, eng::Vec3 position, eng::Vec3 size, const std::string& tag = "Untagged") {
        auto* o = world.Box(name, position, size);
        o->SetTag(tag);
        o->AddComponent<DamageProbe>();
        return o;
    }
    eng::GameObject* Spawn(const std::string& templateName, eng::Vec3 position, eng::Quat rotation = eng::QuatIdentity()) {
        eng::GameObject* o = world.Spawn(templateName, position, rotation);
        EXPECT_TRUE(o) << templateName;
        return o;
    }
    float Damage(const std::string& name) {
        auto* o = engine.Find(name);
        return o ? o->GetComponent<DamageProbe>()->taken : -1;
    }
    void Simulate(float seconds) { world.Simulate(seconds); }
};
