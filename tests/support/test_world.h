// TestWorld: the one way a test builds its world. An engine with its physics world and the log
// captured, builders for the objects tests keep making (boxes, spheres, floors, terrains,
// templates of the shipped level data), and frames of fixed length.
//
//   test_support::TestWorld w;
//   w.Floor();
//   auto* box = w.Box("Box", {0, 2, 0}, {1, 1, 1}, 5);
//   w.Simulate(1);
//
// Component classes are registered by the suite that needs them (w.engine.registry()); level
// data comes from the source tree that CTest names in TB_SOURCE_DIR (UseShippedLevelData).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace test_support {

class TestWorld {
public:
    static constexpr float kFrame = 0.02f;  ///< seconds of game time per frame of Simulate

    TestWorld() { engine.log().StartCapture(); }

    eng::Engine engine;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(engine);

    // [SECTION] Level data
    /// The level data of the source tree (assets/); false when it cannot be read.
    bool UseShippedLevelData() {
        const char* source = std::getenv("TB_SOURCE_DIR");
        if (!source) return false;
        std::vector<eng::LoadError> errors;
        auto data = eng::LevelData::Open(std::filesystem::path(source) / "assets", errors);
        if (!data) return false;
        engine.UseLevelData(data);
        return true;
    }
    /// A copy of a template of the level data, or null when there is no such template.
    eng::GameObject* Spawn(const std::string& templateName, eng::Vec3 position, eng::Quat rotation = eng::QuatIdentity()) {
        eng::GameObject* t = engine.FindTemplate(templateName);
        return t ? engine.Instantiate(t, position, rotation) : nullptr;
    }

    // [SECTION] Objects
    /// A box at a position relative to its parent; mass 0 makes it static (or part of the parent's body).
    eng::GameObject* Box(const std::string& name, eng::Vec3 position, eng::Vec3 size, float mass = 0,
                         eng::GameObject* parent = nullptr) {
        auto* o = engine.CreateObject(name, parent);
        o->transform().SetLocalPosition(position);
        if (mass > 0) o->AddComponent<eng::Rigidbody>()->mass = mass;
        o->AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    eng::GameObject* Sphere(const std::string& name, eng::Vec3 position, float radius, float mass = 0) {
        auto* o = engine.CreateObject(name);
        o->transform().SetPosition(position);
        if (mass > 0) o->AddComponent<eng::Rigidbody>()->mass = mass;
        o->AddComponent<eng::SphereCollider>()->radius = radius;
        return o;
    }
    /// A flat static floor box whose top is at y = 0.
    eng::GameObject* Floor(float halfSize = 50) { return Box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}); }
    /// A terrain tagged "Terrain" whose corner is at (-size/2, 0, -size/2).
    eng::TerrainCollider* Terrain(float size, float height, float hilliness, int seed = 3, float flatRadius = 0,
                                  int resolution = 65, const std::string& name = "Terrain") {
        auto* o = engine.CreateObject(name);
        o->SetTag("Terrain");
        o->transform().SetPosition({-size / 2, 0, -size / 2});
        auto* t = o->AddComponent<eng::TerrainCollider>();
        t->size = {size, height, size};
        t->resolution = resolution;
        t->seed = seed;
        t->hilliness = hilliness;
        t->flatRadius = flatRadius;
        return t;
    }
    /// Flat terrain ground tagged "Terrain" whose top is at y = 0.
    eng::GameObject* FlatGround(float size = 200, const std::string& name = "Ground") {
        return &Terrain(size, 1, 0, 3, 0, 3, name)->gameObject();
    }

    // [SECTION] Time
    void Simulate(float seconds) {
        int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
};

}  // namespace test_support
