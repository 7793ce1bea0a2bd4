// Tank scenes for the drive and shell tests: an engine with physics, the shipped level data's
// templates (PlayerTank and the shells), flat ground, and a probe that sums OnDamage messages.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/kits/register.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/register.h"
#include "state/main_game_info.h"
#include "tank/register.h"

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
    eng::Engine engine;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(engine);

    void SetUp() override {
        GlobalInfo::MainGameInfo::ResetForTests();
        engine.log().StartCapture();
        eng::RegisterPhysicsComponents(engine.registry());
        eng::RegisterKitComponents(engine.registry());
        eng::RegisterRenderComponents(engine.registry());
        RegisterTankComponents(engine.registry());
        const char* source = std::getenv("TB_SOURCE_DIR");
        ASSERT_TRUE(source) << "TB_SOURCE_DIR names the source tree (ctest sets it)";
        std::vector<eng::LoadError> errors;
        auto data = eng::LevelData::Open(std::filesystem::path(source) / "assets", errors);
        ASSERT_TRUE(data);
        engine.UseLevelData(data);
    }
    void TearDown() override { GlobalInfo::MainGameInfo::ResetForTests(); }

    /// Flat ground tagged "Terrain" whose top is at y = 0.
    eng::GameObject* Ground(float size = 200) {
        auto* o = engine.CreateObject("Ground");
        o->SetTag("Terrain");
        o->transform().SetPosition({-size / 2, 0, -size / 2});
        auto* t = o->AddComponent<eng::TerrainCollider>();
        t->size = {size, 1, size};
        t->resolution = 3;
        t->hilliness = 0;
        return o;
    }
    /// A static box with a damage probe.
    eng::GameObject* Target(const std::string& name, eng::Vec3 position, eng::Vec3 size, const std::string& tag = "Untagged") {
        auto* o = engine.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        o->AddComponent<eng::BoxCollider>()->size = size;
        o->AddComponent<DamageProbe>();
        return o;
    }
    eng::GameObject* Spawn(const std::string& templateName, eng::Vec3 position, eng::Quat rotation = eng::QuatIdentity()) {
        eng::GameObject* t = engine.FindTemplate(templateName);
        EXPECT_TRUE(t) << templateName;
        return t ? engine.Instantiate(t, position, rotation) : nullptr;
    }
    float Damage(const std::string& name) {
        auto* o = engine.Find(name);
        return o ? o->GetComponent<DamageProbe>()->taken : -1;
    }
    void Simulate(float seconds) {
        int frames = int(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
    }
};
