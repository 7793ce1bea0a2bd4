// A small physics scene for the tests: an engine with its physics world, builders for
// common objects, and a probe that records contact and trigger events.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

class EventProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(EventProbe)
    std::vector<eng::ContactInfo> contacts;
    std::vector<eng::TriggerInfo> triggers;
    bool destroySelfOnContact = false;
    int* contactTally = nullptr;  ///< counts contacts where the test can still read it after the probe is gone
    void OnContactBegin(const eng::ContactInfo& c) override {
        contacts.push_back(c);
        if (contactTally) ++*contactTally;
        if (destroySelfOnContact) engine().Destroy(&gameObject());
    }
    void OnTriggerEnter(const eng::TriggerInfo& t) override { triggers.push_back(t); }
};

struct PhysicsScene {
    eng::Engine engine;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(engine);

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
    /// A flat static floor whose top is at y = 0.
    eng::GameObject* Floor(float halfSize = 50) { return Box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}); }
    /// A terrain whose corner is at (-size/2, 0, -size/2).
    eng::TerrainCollider* Terrain(float size, float height, float hilliness, int seed = 3, float flatRadius = 0) {
        auto* o = engine.CreateObject("Terrain");
        o->SetTag("Terrain");
        o->transform().SetPosition({-size / 2, 0, -size / 2});
        auto* t = o->AddComponent<eng::TerrainCollider>();
        t->size = {size, height, size};
        t->resolution = 65;
        t->seed = seed;
        t->hilliness = hilliness;
        t->flatRadius = flatRadius;
        return t;
    }
    void Simulate(float seconds) {
        int frames = int(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(0.02f);
    }
};
