// TestWorld: the one way a test builds its world. An engine with its physics world and the log
// captured; the other engine modules a suite needs, added in the order it asks for them (a
// screen with or without a GPU, the render library, input, audio silent or into memory, the UI
// module with or without drawing, preferences in a file, a link opener that launches nothing,
// the service stand-ins); builders for the objects tests keep making (boxes, spheres, floors,
// terrains, templates of the shipped level data); and frames of fixed length. Tests of the core
// engine itself (tests/core) use a bare eng::Engine: the core knows nothing of the modules.
//
//   test_support::TestWorld w;
//   w.Floor();
//   auto* box = w.Box("Box", {0, 2, 0}, {1, 1, 1}, 5);
//   w.Simulate(1);
//
//   test_support::TempFolder saves("tb-hud");  // declared first: it outlives the world's store
//   test_support::TestWorld hud;
//   hud.AddScreen(800, 480);
//   hud.AddInput();
//   hud.AddUi();
//   hud.AddPrefs(saves.path / "preferences.txt");
//
// Component classes are registered by the suite that needs them (w.engine.registry()); level
// data comes from a folder (UseLevelData) or from the source tree that CTest names in
// TB_SOURCE_DIR (UseShippedLevelData).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/render_library.h"
#include "platform/render/render_module.h"
#include "platform/services/ad_platform.h"
#include "platform/services/game_services.h"
#include "platform/services/link_opener.h"
#include "platform/services/service_settings.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/ui.h"
#include "tests/support/temp_folder.h"

namespace test_support {

class TestWorld {
public:
    static constexpr float kFrame = 0.02f;  ///< seconds of game time per frame of Simulate

    TestWorld() { engine.log().StartCapture(); }

    eng::Engine engine;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Of(engine);

    // [SECTION] Modules, in the order a suite adds them
    /// A screen without a GPU (RenderOutput::None unless `def` asks for more): the render module.
    /// When `def` asks for a GPU and none can be had, the module runs without one (hasGpu() is
    /// false) and `error` says why.
    eng::RenderModule* AddScreen(const eng::RenderModuleDef& def = {}, std::string* error = nullptr) {
        return engine.AddSubsystem(eng::RenderModule::Create(def, engine.log(), error));
    }
    eng::RenderModule* AddScreen(int width, int height) {
        eng::RenderModuleDef def;
        def.width = width;
        def.height = height;
        return AddScreen(def);
    }
    /// The render library, for the suite to fill (content::AddRenderContent).
    eng::RenderLibrary& AddRenderLibrary() { return *engine.AddSubsystem(std::make_unique<eng::RenderLibrary>()); }
    eng::Input* AddInput() { return engine.AddSubsystem(std::make_unique<eng::Input>(engine.log())); }
    /// The audio module as `def` says (a device by name, loopback into memory, no output).
    eng::Audio* AddAudio(const eng::AudioDef& def) {
        return engine.AddSubsystem(std::make_unique<eng::Audio>(engine.log(), def));
    }
    /// The audio module with no output device.
    eng::Audio* AddSilentAudio() {
        eng::AudioDef silent;
        silent.output = eng::AudioOutput::None;
        return AddAudio(silent);
    }
    /// The UI module, laying out and hit-testing but drawing nothing; `recordGui` keeps the GUI
    /// pass's commands for the test to read (gui().recorded()).
    eng::Ui* AddUi(bool recordGui = false) {
        eng::UiDef noDrawing;
        noDrawing.draw = false;
        eng::Ui* ui = engine.AddSubsystem(std::make_unique<eng::Ui>(engine, noDrawing));
        if (recordGui) ui->gui().SetRecording(true);
        return ui;
    }
    /// The UI module drawing through Dear ImGui (on a screen with a GPU).
    eng::Ui* AddDrawingUi() { return engine.AddSubsystem(std::make_unique<eng::Ui>(engine)); }
    /// The preferences module over a store in `file`, which logs to the engine's log or to `log`
    /// (a log that outlives the world sees what the store says at exit).
    eng::PrefsModule* AddPrefs(const std::filesystem::path& file) { return AddPrefs(file, engine.log()); }
    eng::PrefsModule* AddPrefs(const std::filesystem::path& file, eng::Logger& log) {
        return engine.AddSubsystem(
            std::make_unique<eng::PrefsModule>(std::make_unique<eng::PreferencesStore>(file.string(), log)));
    }
    /// A link opener that hands every launch to `launcher` instead of the system.
    eng::LinkOpener* AddLinkOpener(eng::LinkOpener::Launcher launcher) {
        return engine.AddSubsystem(std::make_unique<eng::LinkOpener>(engine.log(), std::move(launcher)));
    }
    /// The settings the service stand-ins answer by (how loads answer, the network, the cache folder).
    eng::ServiceSettings* AddServiceSettings() { return engine.AddSubsystem(std::make_unique<eng::ServiceSettings>()); }
    /// The ad-network stand-in (after AddServiceSettings).
    eng::AdPlatform* AddAdPlatform() { return engine.AddSubsystem(std::make_unique<eng::AdPlatform>(engine)); }
    /// The game-services stand-in, keeping scores and achievements in `file` ("" keeps them in memory).
    eng::GameServices* AddGameServices(const std::string& file = "") {
        return engine.AddSubsystem(std::make_unique<eng::GameServices>(engine, file));
    }
    /// The share-sheet stand-in, which counts shares and keeps the last one.
    eng::ShareSheet* AddShareSheet() { return engine.AddSubsystem(std::make_unique<eng::ShareSheet>(engine)); }

    // [SECTION] Level data
    /// The level data in `root`; what could not be read is in `errors`.
    bool UseLevelData(const std::filesystem::path& root, std::vector<eng::LoadError>& errors) {
        auto data = eng::LevelData::Open(root, errors);
        if (!data) return false;
        engine.UseLevelData(data);
        return true;
    }
    /// The level data of the source tree (assets/); false when it cannot be read.
    bool UseShippedLevelData() {
        std::vector<eng::LoadError> errors;
        return UseShippedLevelData(errors);
    }
    bool UseShippedLevelData(std::vector<eng::LoadError>& errors) {
        const char* source = std::getenv("TB_SOURCE_DIR");
        if (!source) return false;
        return UseLevelData(std::filesystem::path(source) / "assets", errors);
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
