/*
 * Takes level data from JSON files on disk to live scene objects. A temporary folder holds a sound
 * set of a build list, two templates and two scenes; a test loads it as it is, or first overwrites
 * one file with a faulty text. Loading follows a set order: register the component class with the
 * engine, open the folder, hand the result to the engine, then ask for a scene by name or index.
 * The parameterised test at the end sends each fault through validation and then through that same
 * loading path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/level_data.h"
#include "tests/core/probe.h"

namespace {

namespace fs = std::filesystem;

// The Probe here uses four forms of reference: "Turret" is a child object by path, "Turret#Probe"
// is the component on that child, "." is the object itself, and "@Shell" is another template. The
// first three resolve separately for each placed tank, so two tanks never share a turret.
const char* kTankTemplate = R"({
  "name": "Tank", "tag": "EnemyTank",
  "components": [{"type": "Probe", "label": "tank", "target": "Turret", "buddy": "Turret#Probe", "list": [".", "@Shell"]}],
  "children": [{"name": "Turret", "position": [0, 1, 0], "components": [{"type": "Probe", "label": "turret"}]}]
})";
const char* kShellTemplate = R"({"name": "Shell", "components": [{"type": "Probe", "label": "shell", "amount": 1}]})";
// Places the Tank template twice, once plain and once with overrides. An override key is a path
// inside the instance, then # and the component class, so "#Probe" with an empty path means the
// instance's root and "Turret#Probe" its child.
const char* kBattle = R"({"objects": [
  {"name": "Keeper", "persistent": true, "components": [{"type": "Probe", "label": "keeper"}]},
  {"name": "Enemies", "children": [
    {"template": "Tank", "name": "Tank1", "position": [5, 0, 0]},
    {"template": "Tank", "name": "Tank2", "overrides": {"#Probe": {"amount": 42, "target": "Keeper"}, "Turret#Probe": {"label": "t2"}}}
  ]}
]})";
// Shares no object name with Battle, so a Keeper still alive after the switch to this scene can
// only have been carried over. The second Probe is off from the start, which lets a test tell
// creation from start.
const char* kQuiet = R"({"objects": [{"name": "Lonely", "components": [{"type": "Probe", "label": "lonely"}, {"type": "Probe", "label": "off", "enabled": false}]}]})";

// Owns a directory for the length of one test. The process id keeps test programs that run side by
// side apart, and the name does the same for tests within one process.
struct LevelFolder {
    fs::path root;
    explicit LevelFolder(const std::string& name) {
        root = fs::temp_directory_path() / ("tb_level_" + name + "_" + std::to_string(::getpid()));
        // A run that was killed leaves its directory behind, and process ids are reused, so old
        // files are cleared before the new ones go in.
        fs::remove_all(root);
        // The subfolders must exist before the first Write, because an output stream creates a
        // file but not its parent directories.
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
        Write("build.json", R"({"scenes": ["Battle", "Quiet"]})");
        Write("templates/Tank.json", kTankTemplate);
        Write("templates/Shell.json", kShellTemplate);
        Write("scenes/Battle.json", kBattle);
        Write("scenes/Quiet.json", kQuiet);
    }
    ~LevelFolder() { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight away. An existing file is truncated, which is how a broken case replaces a
    // good one.
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(root / rel) << text; }
};

// Validation takes this function as an argument, while the tests call it on their own engine's
// registry, so both know the same component class.
void RegisterProbe(eng::Registry& r) { r.Register<Probe>(); }

TEST(LevelData, SceneWithTemplateInstancesOverridesAndReferences) {
    LevelFolder folder("good");
    // The intact folder must validate without errors, or the broken cases below would prove
    // nothing about the one file they change.
    EXPECT_TRUE(eng::ValidateLevelData(folder.root, RegisterProbe).empty());

    eng::Engine e;
    RegisterProbe(e.registry());
    std::vector<eng::LoadError> errors;
    auto data = eng::LevelData::Open(folder.root, errors);
    ASSERT_TRUE(data);
    EXPECT_TRUE(e.UseLevelData(data).empty());
    EXPECT_TRUE(e.LoadSceneNow("Battle").empty());

    auto* tank1 = e.Find("Enemies/Tank1");
    auto* tank2 = e.Find("Enemies/Tank2");
    ASSERT_TRUE(tank1 && tank2);
    EXPECT_EQ(tank1->tag(), "EnemyTank");
    EXPECT_FLOAT_EQ(tank1->transform().position().x, 5);
    auto* p1 = tank1->GetComponent<Probe>();
    EXPECT_EQ(p1->target.get(), e.Find("Enemies/Tank1/Turret")) << "template references point into the instance";
    EXPECT_EQ(p1->buddy.get(), e.Find("Enemies/Tank1/Turret")->GetComponent<Probe>());
    EXPECT_EQ(p1->list[0].get(), tank1);
    EXPECT_EQ(p1->list[1].get(), e.FindTemplate("Shell")) << "a template reference names the template";
    auto* p2 = tank2->GetComponent<Probe>();
    // The template gives no amount, so plain tanks keep the default 0 and 42 can only come from
    // the override.
    EXPECT_FLOAT_EQ(p2->amount, 42);
    EXPECT_EQ(p2->target.get(), e.Find("Keeper")) << "overrides may point at scene objects";
    EXPECT_EQ(e.Find("Enemies/Tank2/Turret")->GetComponent<Probe>()->label, "t2");
    EXPECT_EQ(e.Find("Enemies/Tank1/Turret")->GetComponent<Probe>()->label, "turret") << "the template is unchanged";
}

TEST(LevelData, SceneLoadKeepsPersistentObjectsAndReportsProgress) {
    LevelFolder folder("load");
    JournalScope scope;
    eng::Engine e;
    RegisterProbe(e.registry());
    std::vector<eng::LoadError> errors;
    e.UseLevelData(eng::LevelData::Open(folder.root, errors));
    e.LoadSceneNow("Battle");
    // Weak references are held across the scene change because they can be tested afterwards,
    // where a raw pointer to the removed tank would dangle.
    eng::Ref<eng::GameObject> keeper = e.Find("Keeper");
    eng::Ref<eng::GameObject> tank = e.Find("Tank1");
    e.Tick(0.02f);

    auto op = e.LoadSceneAsync("Quiet");
    EXPECT_FALSE(op->isDone);
    // Starting below zero lets a first progress of 0 pass; from then on progress may stand still
    // but not fall.
    float last = -1;
    int frames = 0;
    // The limit of ten frames turns a load that never finishes into a failed assertion below
    // instead of a hang.
    while (!op->isDone && frames < 10) {
        EXPECT_GE(op->progress, last);
        last = op->progress;
        EXPECT_TRUE(tank) << "the old scene stays until the new one is ready";
        e.Tick(0.02f);
        ++frames;
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_GT(frames, 1) << "a background load spans frames";
    EXPECT_FALSE(tank);
    EXPECT_TRUE(keeper) << "persistent objects survive the load";
    ASSERT_NE(e.Find("Lonely"), nullptr);
    std::vector<Probe*> probes;
    e.Find("Lonely")->GetComponents(probes);
    // The disabled component is counted too, and the order is that of the JSON list, so index 1 is
    // the one labelled "off".
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_FALSE(probes[1]->enabled()) << "\"enabled\": false is kept";
    EXPECT_TRUE(scope.journal.Has("off:create"));
    EXPECT_FALSE(scope.journal.Has("off:start"));
    EXPECT_EQ(e.sceneName(), "Quiet");
    // The index is the position in build.json's scene list, counted from zero: Battle is 0 and
    // Quiet is 1.
    EXPECT_EQ(e.sceneIndex(), 1);
    EXPECT_TRUE(scope.journal.Has("tank:destroy"));
    EXPECT_FALSE(scope.journal.Has("keeper:destroy"));

    // An unknown name is refused through the return value. A valid request is accepted here, and
    // its scene is in place after the next tick.
    EXPECT_FALSE(e.LoadScene("Nowhere"));
    EXPECT_TRUE(e.LoadScene(0));
    e.Tick(0.02f);
    EXPECT_EQ(e.sceneName(), "Battle");
}

// One fault: the file, relative to the level folder, is replaced as a whole by the text, and the
// other files stay valid.
struct BrokenCase {
    const char* what;
    const char* file;
    const char* text;
    std::vector<std::string> mentions;  // every one must appear in some error line
};

class BrokenLevelData : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelData, IsReportedWithItsLocationAndNeverCrashes) {
    const BrokenCase& c = GetParam();
    // The cases of one process share this folder name. That works because they run one after
    // another and each destructor removes the folder before the next case builds it again.
    LevelFolder folder(std::string("broken") + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    folder.Write(c.file, c.text);
    auto errors = eng::ValidateLevelData(folder.root, RegisterProbe);
    ASSERT_FALSE(errors.empty()) << c.what;
    std::string all;
    // Joining the errors lets the expected fragments be spread over several of them, while the
    // newline keeps a fragment from matching across two.
    for (auto& e : errors) all += e.ToString() + "\n";
    for (auto& m : c.mentions) EXPECT_NE(all.find(m), std::string::npos) << c.what << ": missing \"" << m << "\" in\n" << all;
    for (auto& e : errors) EXPECT_EQ(e.ToString().find('\n'), std::string::npos) << "one line per error: " << e.ToString();

    // loading the same data for real logs the errors and goes on with what is usable
    eng::Engine e;
    e.log().StartCapture();
    RegisterProbe(e.registry());
    std::vector<eng::LoadError> openErrors;
    // Open may yield nothing for some faults, so the rest is conditional. There are no
    // expectations in this part: the case passes if loading and one frame run through.
    if (auto data = eng::LevelData::Open(folder.root, openErrors)) {
        e.UseLevelData(data);
        e.LoadSceneNow("Battle");
        e.Tick(0.02f);
    }
}

// The cases pin down how a location is written: file, object path, component, field, with list
// indices from zero, so "Ghost" is scenes[2]. A fault in a template is reported under the
// template's file, one in an override under the scene's file but with the path inside the
// instance, "T/Turret". Two limits are kept apart: 1e999 is beyond even a double and is quoted in
// the message, whereas 1e300 fits a double but not a float field. The misspelt "amout" must also
// bring up the real field name "amount".
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelData,
    ::testing::Values(
        BrokenCase{"broken reference", "templates/Tank.json",
                   R"({"name": "Tank", "components": [{"type": "Probe", "target": "Turet"}], "children": [{"name": "Turret"}]})",
                   {"Tank.json", "object \"Tank\"", "component Probe", "field \"target\"", "Turet"}},
        BrokenCase{"truncated file", "scenes/Battle.json", R"({"objects": [{"name": "Keeper", "compo)",
                   {"Battle.json", "line 1"}},
        BrokenCase{"unknown field", "scenes/Quiet.json", R"({"objects": [{"name": "Lonely", "components": [{"type": "Probe", "amout": 3}]}]})",
                   {"Quiet.json", "object \"Lonely\"", "field \"amout\"", "amount"}},
        BrokenCase{"wrong value type", "scenes/Quiet.json", R"({"objects": [{"name": "L", "components": [{"type": "Probe", "amount": "lots"}]}]})",
                   {"field \"amount\"", "expected a number"}},
        BrokenCase{"unknown class", "scenes/Quiet.json", R"({"objects": [{"name": "L", "components": [{"type": "Prob"}]}]})",
                   {"object \"L\"", "unknown component class \"Prob\""}},
        BrokenCase{"unknown template", "scenes/Quiet.json", R"({"objects": [{"template": "Tnak"}]})",
                   {"unknown template \"Tnak\""}},
        BrokenCase{"component where an object is wanted", "scenes/Quiet.json",
                   R"({"objects": [{"name": "L", "components": [{"type": "Probe", "target": "L#Probe"}]}]})",
                   {"field \"target\"", "takes an object"}},
        BrokenCase{"scene file missing from the build list's folder", "build.json", R"({"scenes": ["Battle", "Quiet", "Ghost"]})",
                   {"build.json, field \"scenes[2]\"", "Ghost.json"}},
        BrokenCase{"scene path that leaves the level data", "build.json", R"({"scenes": ["Battle", "../../etc/passwd"]})",
                   {"build.json, field \"scenes[1]\"", "not a plain name"}},
        BrokenCase{"number too large in the build list", "build.json", R"({"scenes": ["Battle", "Quiet"], "x": 1e999})",
                   {"build.json, field \"x\": number 1e999 is too large"}},
        BrokenCase{"number too large in a scene's component", "scenes/Quiet.json",
                   R"({"objects": [{"name": "A", "children": [{"name": "L", "components": [{"type": "Probe", "amount": 1e999}]}]}]})",
                   {"Quiet.json: object \"A/L\", component Probe, field \"amount\": number 1e999 is too large"}},
        BrokenCase{"number too large in an included template", "templates/Tank.json",
                   R"({"name": "Tank", "children": [{"name": "Turret", "position": [0, -1e999, 0]}]})",
                   {"Tank.json: object \"Tank/Turret\", field \"position[1]\": number -1e999 is too large"}},
        BrokenCase{"number too large in an override", "scenes/Battle.json",
                   R"({"objects": [{"template": "Tank", "name": "T", "overrides": {"Turret#Probe": {"amount": 2e999}}}]})",
                   {"Battle.json: object \"T/Turret\", component Probe, field \"amount\": number 2e999 is too large"}},
        BrokenCase{"number too large for a float field", "scenes/Quiet.json",
                   R"({"objects": [{"name": "L", "scale": 1e300, "components": [{"type": "Probe", "amount": 1e300}]}]})",
                   {"field \"scale\": number too large", "field \"amount\": number too large"}},
        BrokenCase{"a cut-off template and the scene that places it", "templates/Tank.json", R"({"name": "Tank", "compo)",
                   {"Tank.json: parse error", "Battle.json: object \"Enemies/Tank1\", field \"template\": template \"Tank\" could not be loaded"}},
        BrokenCase{"error inside a template names the template's file", "templates/Tank.json",
                   R"({"name": "Tank", "components": [{"type": "Probe", "amount": "x"}]})",
                   {"Tank.json: object \"Tank\", component Probe, field \"amount\""}}));

}  // namespace
