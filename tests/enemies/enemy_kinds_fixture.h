// The AI tank fixture's world (shipped templates, physics, recorded GUI pass, preferences)
// with what the other enemy kinds' tests need: a player tank that can be hit, probes that
// count damage messages and spawned copies, a main camera and hand-built enemies.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "tests/enemies/ai_tank_fixture.h"

namespace enemies_test {

/// Counts the OnDamage messages its object receives, and their sum.
class DamageProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(DamageProbe)
    static void Describe(eng::ClassBuilder<DamageProbe>& c) { c.Receiver("OnDamage", &DamageProbe::OnDamage); }
    int hits = 0;
    float total = 0;
    void OnDamage(float amount) {
        ++hits;
        total += amount;
    }
};

/// Remembers the game clock at which each copy of its template appeared.
class SpawnClock : public eng::Behaviour {
public:
    ENG_COMPONENT(SpawnClock)
    static inline std::vector<double>* log = nullptr;
    void OnCreate() override {
        if (log) log->push_back(time().time);
    }
};

class EnemyKindsFixture : public AITankFixture {
protected:
    EnemyKindsFixture() { SpawnClock::log = &spawnTimes; }
    ~EnemyKindsFixture() override { SpawnClock::log = nullptr; }

    /// Puts the player at `at` with a 3 × 2 × 4 box collider tagged "Player" and a damage probe.
    DamageProbe* PlacePlayer(Vec3 at) {
        player->transform().SetPosition(at);
        if (!player->GetComponent<eng::BoxCollider>()) {
            auto* box = player->AddComponent<eng::BoxCollider>();
            box->size = {3, 2, 4};
            box->center = {0, 1, 0};
        }
        if (auto* p = player->GetComponent<DamageProbe>()) return p;
        return player->AddComponent<DamageProbe>();
    }
    /// A template whose copies are tagged `tag` and note their spawn time.
    eng::GameObject* ClockTemplate(const char* tag) {
        auto t = std::make_unique<eng::GameObject>(engine, tag);
        t->SetTag(tag);
        t->AddComponent<SpawnClock>();
        eng::GameObject* raw = t.get();
        engine.AddTemplate(std::move(t));
        return raw;
    }
    eng::Camera* MainCamera(Vec3 at, Vec3 lookAt) {
        eng::GameObject* o = engine.CreateObject("Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(at);
        o->transform().LookAt(lookAt);
        return o->AddComponent<eng::Camera>();
    }
    std::vector<eng::GuiCommand> Drawn(eng::GuiCommand::Kind kind) const {
        std::vector<eng::GuiCommand> out;
        for (const auto& cmd : gui->recorded())
            if (cmd.kind == kind) out.push_back(cmd);
        return out;
    }

    std::vector<double> spawnTimes;
};

}  // namespace enemies_test
