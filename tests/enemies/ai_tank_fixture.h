// On the tests' one world builder (tests/support/test_world.h): an engine with the shipped
// level data's templates, physics, a GPU-less 1280 × 720 screen, the GUI pass recording what
// is drawn, a preferences store in a temporary folder and the player's tank ("MainPlayer",
// tagged "Player") far behind the origin. AI tanks come from the "AITank" template; their guns
// can be given probe templates that count shots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "content/render_content.h"
#include "enemies/ai_tank_body_behaviour.h"
#include "enemies/ai_tank_heady_behaviour.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "state/main_game_info.h"
#include "tests/support/test_world.h"

namespace enemies_test {

using eng::Vec3;
using GlobalInfo::AIType;
using GlobalInfo::MainGameInfo;

/// Stands in for a shell or a muzzle flash: remembers the SetFlag messages it was sent.
class ShotProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(ShotProbe)
    static void Describe(eng::ClassBuilder<ShotProbe>& c) { c.Receiver("SetFlag", &ShotProbe::SetFlag); }
    int flags = 0;
    bool lastFlag = true;
    void SetFlag(bool v) {
        ++flags;
        lastFlag = v;
    }
};

class AITankFixture : public ::testing::Test {
protected:
    AITankFixture() {
        MainGameInfo::ResetForTests();
        RegisterAllComponents(engine.registry());
        world.AddScreen();
        content::AddRenderContent(world.AddRenderLibrary());
        gui = &world.AddUi(/*recordGui=*/true)->gui();
        prefs = world.AddPrefs(folder.path / "prefs.txt");
        world.UseShippedLevelData();

        player = engine.CreateObject("MainPlayer");
        player->SetTag("Player");
        player->transform().SetPosition({0, 0, -200});
        shellProbe = ProbeTemplate("TestShell");
        flashProbe = ProbeTemplate("TestFlash");
    }
    ~AITankFixture() override { MainGameInfo::ResetForTests(); }

    eng::GameObject* ProbeTemplate(const char* tag) {
        auto t = std::make_unique<eng::GameObject>(engine, tag);
        t->SetTag(tag);
        t->AddComponent<ShotProbe>();
        eng::GameObject* raw = t.get();
        engine.AddTemplate(std::move(t));
        return raw;
    }

    /// An AI tank from the shipped template; its first activation comes with the next frame.
    eng::GameObject* SpawnTank(AIType bodyType, AIType headType, Vec3 at = Vec3(0), float heading = 0) {
        eng::GameObject* t = engine.Instantiate(engine.FindTemplate("AITank"), at, eng::Euler(0, heading, 0));
        if (!t) return nullptr;
        body = t->GetComponent<AITankBodyBehaviour>();
        head = t->transform().Find("Body/Head")->gameObject().GetComponent<AITankHeadyBehaviour>();
        body->currentType = bodyType;
        head->currentType = headType;
        return t;
    }
    /// Points the tank's gun at the probe templates instead of real shells and flashes.
    void UseProbeShells() {
        head->tankShell = shellProbe;
        head->shotFlame = flashProbe;
    }
    int Count(const char* tag) const {
        std::vector<eng::GameObject*> found;
        engine.FindAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    eng::GameObject* AddBox(const char* name, const char* tag, Vec3 at, Vec3 size) {
        eng::GameObject* box = engine.CreateObject(name);
        box->SetTag(tag);
        box->transform().SetPosition(at);
        box->AddComponent<eng::BoxCollider>()->size = size;
        return box;
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) engine.Tick(0.02f);
    }
    int32_t Coins() { return prefs->store().GetInt("Coins"); }

    test_support::TempFolder folder{"tb-enemies"};  // outlives the engine and its store
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::PhysicsWorld* physics = &world.physics;
    eng::Gui* gui = nullptr;
    eng::PrefsModule* prefs = nullptr;
    eng::GameObject* player = nullptr;
    eng::GameObject* shellProbe = nullptr;
    eng::GameObject* flashProbe = nullptr;
    AITankBodyBehaviour* body = nullptr;
    AITankHeadyBehaviour* head = nullptr;
};

}  // namespace enemies_test
