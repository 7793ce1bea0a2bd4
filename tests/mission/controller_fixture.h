// A small level-data folder with a "MainMission" scene for the mission controller: ten missions
// of two enemies each, the player tank with the main camera on it, the ad manager and a canvas
// with every panel, widget and button the controller uses. The engine, from the tests' one world
// builder (tests/support/test_world.h), has input, audio (silent), a GPU-less screen, the UI
// module, a preferences store in a temporary file and a link opener that only records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "mission/event_handler.h"
#include "mission/register.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/render/register.h"
#include "platform/ui/register.h"
#include "platform/ui/ui.h"
#include "services/register.h"
#include "state/main_game_info.h"
#include "tests/support/test_world.h"

namespace mission_test {

namespace fs = std::filesystem;
using nlohmann::json;

// Missions are indexed from 0, so the last one is index 9. The tests that go past the end, such as
// clearing index 9 and landing on 10, count on this default.
inline constexpr int kMissions = 10;
inline constexpr int kEnemiesPerMission = 2;

// Slots run in rows of six, 130 px by 70 px per cell for a 120 by 60 button, which leaves a 10 px
// gap. Slot 7 is column 1, row 1, at (140, 80). Slots 0 to 35 fit on the canvas. Each button needs
// a slot of its own even when its panel is hidden at first, since several panels can show at once.
inline json Button(const std::string& name, const std::string& operation, int slot) {
    // Every button has its own spot on the 800 × 480 canvas, so a tap hits only it.
    return {{"name", name},
            {"components",
             {{{"type", "RectLayout"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {0, 0}},
               {"pivot", {0, 0}},
               {"position", {10 + (slot % 6) * 130, 10 + (slot / 6) * 70}},
               {"size", {120, 60}}},
              {{"type", "Button"},
               {"text", name},
               {"onClick", {{{"target", "GameManager"}, {"operation", operation}}}}}}}};
}

// A panel has no component of its own. It exists to be switched on and off, and its children show
// only while it is active.
inline json Panel(const std::string& name, bool active, json children = json::array()) {
    return {{"name", name}, {"active", active}, {"children", std::move(children)}};
}

inline json Widget(const std::string& name, json component, bool active = true) {
    return {{"name", name}, {"active", active}, {"components", {std::move(component)}}};
}

/// The mission scene; `missions` entries in every per-mission list.
inline json MissionScene(int missions = kMissions) {
    // The five path lists are parallel: entry i of labels, levels, objects, rigs and starts
    // belongs to mission i. A new per-mission list has to be filled in the same loop to keep that
    // order.
    json missionRoots = json::array(), labels = json::array();
    json levels = json::array(), objects = json::array(), rigs = json::array(), starts = json::array();
    for (int i = 0; i < missions; ++i) {
        std::string m = "Missions/M" + std::to_string(i);
        json enemies = json::array();
        for (int e = 0; e < kEnemiesPerMission; ++e) enemies.push_back({{"name", "Enemy" + std::to_string(e)}});
        // The enemies, cut scene and objects start inactive, so a test that finds them awake knows
        // the controller woke them. The start pose differs per mission: index 3 stands at (30, 1,
        // 0) and is turned by 30 degrees, which the set-up test checks.
        missionRoots.push_back({{"name", "M" + std::to_string(i)},
                                {"children",
                                 {{{"name", "Enemies"}, {"active", false}, {"children", enemies}},
                                  {{"name", "CutScene"}, {"active", false}},
                                  {{"name", "Objects"}, {"active", false}},
                                  {{"name", "Start"}, {"position", {i * 10, 1, 0}}, {"rotation", {0, i * 10, 0}}}}}});
        levels.push_back(m + "/Enemies");
        objects.push_back(m + "/Objects");
        rigs.push_back(m + "/CutScene");
        starts.push_back(m + "/Start");
        labels.push_back("Canvas/Labels/Label" + std::to_string(i));
    }
    // Object names count from 0 but the shown text counts from 1, so Label3 reads "Mission 4". All
    // labels start hidden, and the controller shows the one of the running mission.
    json labelObjects = json::array();
    for (int i = 0; i < missions; ++i)
        labelObjects.push_back(Widget("Label" + std::to_string(i),
                                      {{"type", "Label"}, {"text", "Mission " + std::to_string(i + 1)}}, false));
    // Blood, Noise and NoiseBlood are each built from a copy of this description. With
    // raycastTarget off, the sprites are not meant to take the taps aimed at buttons beneath them.
    json flash = {{"type", "Sprite"}, {"raycastTarget", false}};

    // The starting states matter. HUD and GamePly begin active, so finding them hidden after a
    // load proves that the controller hid them, while the pause, clear, fail and rating panels
    // begin hidden. The buttons use slots 0 to 10, one each.
    json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {Panel("HUD", true,
                {Widget("HealthBar", {{"type", "ProgressBar"}}), Widget("EnemyBar", {{"type", "ProgressBar"}}),
                 Widget("EnemyCount", {{"type", "Label"}}), Widget("Coins", {{"type", "Label"}}), Widget("ShotOverlay", {{"type", "Sprite"}, {"raycastTarget", false}})}),
          Panel("GamePly", true, {Button("PauseButton", "OnPauseButtonPressed", 0)}),
          Panel("DrivoGamePly", true),
          Widget("Blood", flash, false), Widget("Noise", flash, false), Widget("NoiseBlood", flash, false),
          Panel("Briefing", true, {Button("StartButton", "strtbtn", 1)}),
          Panel("PausePanel", false, {Button("ResumeButton", "OnResumeButtonPressed", 2)}),
          Panel("ClearPanel", false,
                {Button("ReplayButton", "OnReplayButtonPressed", 3),
                 Button("NextLevelButton", "OnPlayNextLevelPressed", 4),
                 Button("MainMenuButton", "OnMainmenuButtonPressed", 5), Button("GarageButton", "OnNextPressed", 6)}),
          Panel("FailPanel", false,
                {Button("FailReplayButton", "OnReplayButtonPressed", 7),
                 Button("FailNextLevelButton", "OnPlayNextLevelPressed", 8)}),
          Panel("Labels", true, labelObjects),
          Panel("RatePopUp", false,
                {Button("RateButton", "OnRateButtonPressed", 9), Button("CloseRate", "showPopUpfalse", 10)}),
          Panel("WarningBox", true, {Widget("WarningText", {{"type", "Label"}, {"text", "Turned over?"}})}),
          Widget("PlayerName", {{"type", "Label"}})}}};

    // Here the controller's fields are tied to scene objects by path from the top level. Renaming
    // or moving an object above means changing its path here too. The keys must keep their exact
    // spelling, "GamePly" and "Discription" included, because the loader matches them as text.
    json handler = {{"type", "EventHandler"},
                    {"sightCamPos", "SightMount"},
                    {"healthBar", "Canvas/HUD/HealthBar"},
                    {"enemyProgress", "Canvas/HUD/EnemyBar"},
                    {"enemyText", "Canvas/HUD/EnemyCount"},
                    {"gameScore", "Canvas/HUD/Coins"},
                    {"disabledShotSprite", "Canvas/HUD/ShotOverlay"},
                    {"uiPanel", "Canvas/HUD"},
                    {"GamePlyPanel", "Canvas/GamePly"},
                    {"DrivoGamePlyPanel", "Canvas/DrivoGamePly"},
                    {"pausePanel", "Canvas/PausePanel"},
                    {"clearPanel", "Canvas/ClearPanel"},
                    {"failPanel", "Canvas/FailPanel"},
                    {"mission_Labels", labels},
                    {"bloodSprite", "Canvas/Blood"},
                    {"noiseSprite", "Canvas/Noise"},
                    {"noiseBloodSprite", "Canvas/NoiseBlood"},
                    {"DiscriptionPanel", "Canvas/Briefing"},
                    {"RateUsPopUp", "Canvas/RatePopUp"},
                    {"AndroidRateLink", "https://example.org/store/tankbattle"},
                    {"mission_Levels", levels},
                    {"levelObjects", objects},
                    {"cutSceneCameras", rigs},
                    {"WarningText", "Canvas/WarningBox/WarningText"},
                    {"WarningBox", "Canvas/WarningBox"},
                    {"PlayerName", "Canvas/PlayerName"},
                    {"initPos", starts},
                    {"playNextLevelButton", "Canvas/ClearPanel/NextLevelButton"}};

    // The name GameManager is also the target of every button's onClick. The camera is a child of
    // the tank, so the tests can check that it is taken off before the tank is switched off.
    return {{"objects",
             {{{"name", "AdManager"}, {"components", {{{"type", "AdManager"}}}}},
              {{"name", "GameManager"}, {"components", {handler}}},
              {{"name", "MainPlayer"},
               {"tag", "Player"},
               {"children",
                {{{"name", "MainCamera"},
                  {"tag", "MainCamera"},
                  {"position", {0, 3, -6}},
                  {"components", {{{"type", "Camera"}}}}}}}},
              {{"name", "SightMount"}, {"position", {1, 2, 3}}},
              {{"name", "Missions"}, {"children", missionRoots}},
              canvas}}};
}

/// A level-data folder in the temporary directory, removed again at the end.
class LevelFolder {
public:
    // The test's name and the process id go into the folder name, so test processes running side
    // by side do not write into each other's folders. Anything an aborted run left under the same
    // name is cleared first.
    LevelFolder(const std::string& tag, const json& mission) {
        root_ = fs::temp_directory_path() / ("tb_mission_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "templates");
        // The order of this list gives the scene indices: Boot 0, Menu 1, MainMission 2, Garage 3.
        // The main menu test expects index 1, so a new scene belongs at the end.
        std::ofstream(root_ / "build.json") << R"({"scenes": ["Boot", "Menu", "MainMission", "Garage"]})";
        for (const char* plain : {"Boot", "Menu", "Garage"})
            std::ofstream(root_ / "scenes" / (std::string(plain) + ".json")) << R"({"objects": []})";
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the engine is pointed at the folder.
        std::ofstream(root_ / "scenes" / "MainMission.json") << mission.dump(1);
    }
    ~LevelFolder() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The scene JSON names its components by type, so these registrations have to be in place before a
// scene is loaded.
inline void RegisterClasses(eng::Registry& r) {
    eng::RegisterRenderComponents(r);
    eng::RegisterUiComponents(r);
    RegisterMissionComponents(r);
    RegisterServicesComponents(r);
}

// GoogleTest builds a new fixture for each test, so engine, folder and preferences start afresh.
// Only the static fields of MainGameInfo outlive a test, and they are reset at both ends. A test
// normally calls Load or Begin and then steps time itself with Frame, Run and Tap.
class ControllerFixture : public ::testing::Test {
protected:
    // A subclass can pass another scene, as ShortListsTest does. The test's name is available here
    // because GoogleTest constructs the fixture while that test is the current one.
    explicit ControllerFixture(const json& scene = MissionScene())
        : folder_(::testing::UnitTest::GetInstance()->current_test_info()->name(), scene) {
        GlobalInfo::MainGameInfo::ResetForTests();
        world.AddScreen(800, 480);
        input = world.AddInput();
        audio = world.AddSilentAudio();
        ui = world.AddUi();
        // The file lies in the freshly emptied level folder, so each test starts with no saved
        // values, and it is removed together with the folder.
        prefs = &world.AddPrefs(folder_.root() / "preferences.txt")->store();
        // Returning true reports a successful launch, so the caller goes on as if the page had
        // opened while no program is started.
        world.AddLinkOpener([this](const std::vector<std::string>& argv, std::string&) {
            launched.push_back(argv);
            return true;
        });
        RegisterClasses(engine.registry());
        std::vector<eng::LoadError> errors;
        // The check below has to be an EXPECT, since GoogleTest's ASSERT macros return from the
        // function and cannot be used in a constructor.
        world.UseLevelData(folder_.root(), errors);
        EXPECT_TRUE(errors.empty());
    }
    ~ControllerFixture() override { GlobalInfo::MainGameInfo::ResetForTests(); }

    /// Loads the mission scene for mission index `mission` and runs its first frame.
    void Load(int mission) {
        // The index must be set before the load because the controller picks its mission while it
        // sets up. It can differ afterwards: Load(10) ends with currentMission 9.
        GlobalInfo::MainGameInfo::currentMission = mission;
        auto errors = engine.LoadSceneNow("MainMission");
        for (auto& e : errors) ADD_FAILURE() << e.ToString();
        Frame();
    }
    /// Loads the mission and presses the briefing's start button.
    void Begin(int mission) {
        // By the time this returns, three frames have run, one in Load and two in the tap, which
        // is 0.75 s of game time.
        Load(mission);
        Tap("Canvas/Briefing/StartButton");
    }

    void Frame(float dt = 0.25f) { engine.Tick(dt); }
    /// Frames of 0.25 s (a time that adds up exactly).
    void Run(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame count: 1.75 s gives 7.5, so
        // 7 frames. These are real seconds; while the time scale is 0 the frames run but game time
        // stands still.
        for (int i = 0, n = static_cast<int>(seconds / 0.25 + 0.5); i < n; ++i) Frame();
    }

    /// An object by path from the top level, active or not.
    eng::GameObject* Obj(const std::string& path) const {
        // Only the part before the first slash is looked up among the top-level objects; the rest
        // is searched below the match. An object that changes parent is no longer found by its old
        // path, so a test that follows the camera past an ending keeps the pointer.
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (auto& r : engine.roots()) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r.get();
            if (eng::Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    bool Shown(const std::string& path) const {
        eng::GameObject* o = Obj(path);
        // A missing object fails the test here. Otherwise a mistyped path would satisfy every
        // EXPECT_FALSE(Shown(...)).
        EXPECT_TRUE(o) << path;
        return o && o->activeInHierarchy();
    }
    // Looked up anew on each call, because a scene load replaces the component. Do not keep the
    // pointer across a load.
    EventHandler* Handler() const { return engine.FindObjectOfType<EventHandler>(); }

    /// A full tap (down in one frame, up in the next) on a widget.
    void Tap(const std::string& path) {
        // A failed ASSERT leaves only this helper, and the calling test goes on. A full tap costs
        // two frames, 0.5 s, which counts in tests that measure time.
        eng::GameObject* o = Obj(path);
        ASSERT_TRUE(o) << path;
        eng::Vec2 p;
        ASSERT_TRUE(ui->TouchPointOf(*o, p)) << path << " is not on screen";
        input->ScriptTouchDown(0, p);
        Frame();
        input->ScriptTouchUp(0);
        Frame();
    }
    void PressEscape() {
        input->ScriptKeyPress(eng::Key::Escape);
        Frame();
    }
    /// Destroys every enemy of the running mission (gone at the end of the next frame).
    void KillEnemies() {
        // The path follows currentMission, which a clear raises by one. Call this before the
        // clear, or it reaches for the next mission's enemies.
        eng::GameObject* enemies = Obj("Missions/M" + std::to_string(GlobalInfo::MainGameInfo::currentMission) + "/Enemies");
        ASSERT_TRUE(enemies);
        for (auto& e : enemies->children()) engine.Destroy(e.get());
    }

    // Declared before the world so that it is destroyed after it: the engine and its preferences
    // store are gone before their folder is deleted.
    LevelFolder folder_;

public:
    test_support::TestWorld world;
    // This reference is bound to a part of `world`, so it has to stay declared below it.
    eng::Engine& engine = world.engine;
    eng::Input* input = nullptr;
    eng::Audio* audio = nullptr;
    eng::Ui* ui = nullptr;
    eng::PreferencesStore* prefs = nullptr;
    std::vector<std::vector<std::string>> launched;  // what the link opener was asked to start
};

}  // namespace mission_test
