// Physics components from level data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/level_data.h"
#include "platform/physics/register.h"
#include "platform/physics/wheel_collider.h"
#include "tests/physics/physics_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writes a throwaway level folder with one scene, loads it through the engine and checks the wheel
// collider's fields or the reported error. The folder's name carries the process id, so test
// processes running side by side don't share it, and its destructor deletes it. A test writes the
// scene before opening the level data, then hands the data to the engine and loads the scene by
// name.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("physics_level_" + std::to_string(::getpid()));
    Folder() {
        fs::create_directories(path / "scenes");
        fs::create_directories(path / "templates");
        std::ofstream(path / "build.json") << R"({"scenes": ["Scene"]})";
    }
    ~Folder() { fs::remove_all(path); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file.
    void Scene(const std::string& json) { std::ofstream(path / "scenes" / "Scene.json") << json; }
};

TEST(PhysicsLevelData, WheelColliderReadsItsSpringAndCurvesAsObjects) {
    Folder f;
    f.Scene(R"({"objects": [{"name": "W", "components": [{"type": "WheelCollider", "radius": 0.2,
        "suspensionSpring": {"spring": 5000, "damper": 45, "targetPosition": 0.1},
        "forwardFriction": {"extremumSlip": 1, "extremumValue": 5000, "asymptoteSlip": 2, "asymptoteValue": 2500}}]}]})");
    PhysicsScene s;
    // Comes before the load, which has to find the component type by its name in the JSON.
    eng::RegisterPhysicsComponents(s.engine.registry());
    std::vector<eng::LoadError> errors;
    auto data = eng::LevelData::Open(f.path, errors);
    s.engine.UseLevelData(data);
    errors = s.engine.LoadSceneNow("Scene");
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    auto* w = s.engine.Find("W")->GetComponent<eng::WheelCollider>();
    EXPECT_FLOAT_EQ(w->radius, 0.2f);
    EXPECT_FLOAT_EQ(w->suspensionSpring.damper, 45);
    // The JSON names four values; the fifth keeps its default of 1.
    EXPECT_EQ(w->forwardFriction, (eng::WheelFrictionCurve{1, 5000, 2, 2500, 1}));
    EXPECT_EQ(w->sidewaysFriction, eng::DefaultSidewaysFriction());
}

TEST(PhysicsLevelData, UnknownCurveKeyIsReportedWithItsPlace) {
    Folder f;
    f.Scene(R"({"objects": [{"name": "W", "components": [{"type": "WheelCollider",
        "forwardFriction": {"extremumSlipp": 1}}]}]})");
    PhysicsScene s;
    eng::RegisterPhysicsComponents(s.engine.registry());
    std::vector<eng::LoadError> errors;
    s.engine.UseLevelData(eng::LevelData::Open(f.path, errors));
    errors = s.engine.LoadSceneNow("Scene");
    // Must stop the test on a mismatch, since the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].component, "WheelCollider");
    EXPECT_EQ(errors[0].field, "forwardFriction");
    EXPECT_NE(errors[0].message.find("extremumSlipp"), std::string::npos);
}

}  // namespace
