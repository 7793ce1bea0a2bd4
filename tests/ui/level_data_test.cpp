// Widgets and their bindings from level data, and errors in them.
#include <filesystem>
#include <fstream>

#include "platform/core/level_data.h"
#include "platform/ui/button.h"
#include "platform/ui/register.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;

/// Level data in a temporary folder: a build list of one scene, "Menu".
struct SceneFolder {
    // Must stay declared before root, which binds to its path: members are initialised in
    // declaration order.
    test_support::TempFolder folder;
    const fs::path& root = folder.path;
    // The streams are temporaries, so each file is closed at the end of its statement and complete
    // before anything reads the folder. No templates are written.
    SceneFolder(const std::string& name, const std::string& scene) : folder("tb-ui-" + name) {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        std::ofstream(root / "build.json") << R"({"scenes": ["Menu"]})";
        std::ofstream(root / "scenes" / "Menu.json") << scene;
    }
};

// Used both as the callback for validation and directly on the engine's registry, so the two know
// the same component types, including the test's own MessageLog.
void RegisterAll(eng::Registry& r) {
    eng::RegisterUiComponents(r);
    r.Register<MessageLog>();
}

// The three bindings cover a call without an argument, one with text and one with an object given
// by its path. That object is inactive, so the path must resolve to inactive objects too.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "MessageLog"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectLayout", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
       "position": [0, -20], "size": [200, 60]},
      {"type": "Button", "text": "Play", "onClick": [
        {"target": "Menu", "operation": "Ping"},
        {"target": "Menu", "operation": "Name", "argument": "Garage"},
        {"target": "Menu", "operation": "Show", "argument": {"object": "Canvas/Settings"}}]}]},
    {"name": "Settings", "active": false}]}
]})";

class UiLevelDataTest : public UiFixture {};

TEST_F(UiLevelDataTest, AButtonFromLevelDataClicksThrough) {
    SceneFolder folder("good", kMenu);
    EXPECT_TRUE(eng::ValidateLevelData(folder.root, RegisterAll).empty());
    // The types are registered before the scene that names them is loaded.
    RegisterAll(engine.registry());
    std::vector<eng::LoadError> errors;
    auto data = eng::LevelData::Open(folder.root, errors);
    ASSERT_TRUE(data);
    engine.UseLevelData(data);
    ASSERT_TRUE(engine.LoadSceneNow("Menu").empty());
    Frame();
    auto* play = engine.Find("Canvas/Play");
    ASSERT_TRUE(play);
    eng::Rect r;
    ASSERT_TRUE(ui->ScreenRectOf(*play, r));
    // The anchor is the middle of the bottom edge, (400, 480). The position lifts the pivot to
    // (400, 460), and the 200 × 60 box reaches up and to both sides from there: x 400 - 100, y 460
    // - 60.
    EXPECT_EQ(r, (eng::Rect{300, 400, 200, 60}));
    Tap(*play);
    // One tap runs the bindings in the order they are written. "Show Settings" carries the
    // object's name, not the path from the data.
    EXPECT_EQ(engine.Find("Menu")->GetComponent<MessageLog>()->got,
              (std::vector<std::string>{"Ping", "Name Garage", "Show Settings"}));
}

TEST_F(UiLevelDataTest, BadBindingsAreReportedWithTheirPlace) {
    struct Case {
        const char* binding;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": "Menu"})", "needs a \"target\" and an \"operation\""},
        {R"({"target": "Menu", "operation": "Ping", "arg": 1})", "no \"arg\""},
        {R"({"target": "Menu", "operation": "Ping", "argument": [1]})", "\"argument\" is a number"},
        {R"({"target": "Menu", "operation": "Ping", "argument": {"object": "Missing"}})", "Missing"},
        {R"({"target": "Nowhere", "operation": "Ping"})", "Nowhere"},
        {R"("Menu.Ping")", "a binding is written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // The binding is spliced in unquoted as the sole element of onClick, so each table entry
        // has to be valid JSON by itself. The rest of the scene stays the same from case to case.
        std::string scene = std::string(R"({"objects": [{"name": "Menu", "components": [{"type": "MessageLog"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [{"type": "Button", "onClick": [)") + c.binding + "]}]}]}]}";
        SceneFolder folder("bad", scene);
        auto errors = eng::ValidateLevelData(folder.root, RegisterAll);
        ASSERT_FALSE(errors.empty());
        std::string all;
        // Joining the errors keeps the checks independent of how many there are and in which order
        // they come.
        for (auto& e : errors) all += e.ToString() + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        EXPECT_NE(all.find("Canvas/Play"), std::string::npos) << all;
        EXPECT_NE(all.find("onClick"), std::string::npos) << all;
    }
}

}  // namespace
