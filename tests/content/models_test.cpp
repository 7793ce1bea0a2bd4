/*
 * Checks the geometry of the named models that the content code puts into a render library. One
 * parameterised test runs once per model name and looks at box size, per-vertex data and the
 * agreement of winding and normals. A second test takes a few closed shapes and checks that their
 * faces point away from the middle, which the first cannot tell. Each run builds its own world and
 * library, so models do not affect one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/enemy_models.h"
#include "content/models.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;

class Models : public ::testing::TestWithParam<std::string> {};

// Every model fits its unit box, carries a colour per vertex, and its triangles' winding agrees
// with its normals (the renderer culls by winding, lights by normals).
TEST_P(Models, FitTheUnitBoxWithWindingAndNormalsAgreeing) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderLibrary& library = world.AddRenderLibrary();
    // Both sets go into the same library, because the names tested below are looked up in it
    // without regard to which call added them.
    content::AddModels(library);
    content::AddEnemyContent(library);
    auto mesh = library.GetMesh(engine, GetParam());
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->triangles().empty());
    // The triangle loop indexes the normals with vertex indices, so it relies on the two arrays
    // having the same length.
    EXPECT_EQ(mesh->normals().size(), mesh->vertexCount());
    EXPECT_EQ(mesh->colors().size(), mesh->vertexCount());
    EXPECT_EQ(mesh->uvs().size(), mesh->vertexCount());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). A triangle without area
        // gives a zero vector and fails the strict comparison below as well.
        Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(glm::dot(face, n[t[i]]), 0) << "triangle " << i / 3 << " is wound against its normal";
    }
    for (const Vec3& p : v)
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(p[axis], 0.5f + 1e-4f);
            ASSERT_GE(p[axis], -0.5f - 1e-4f);
        }
    // Together with the box check this leaves the lowest point between -0.5001 and -0.48, so a
    // model placed by its unit box does not float above the ground.
    EXPECT_NEAR(mesh->bounds().min.y, -0.5f, 0.02f) << "stands on y = -0.5";
}

// A new model is not covered until its name is added to this list.
INSTANTIATE_TEST_SUITE_P(Content, Models,
                         ::testing::Values("bevel_box", "hull_sloped", "turret_cast", "turret_welded", "muzzle_brake",
                                           "road_wheel", "tree_pine", "tree_broad", "rock", "grass_tuft", "sandbags",
                                           "fence", "roof", "building_block", "hangar", "wall_panels", "wooden_crate", "wreck_hull", "wreck_barrel", "wreck_running_gear", "wreck_hulk", "scorch_splat", "track_band", "pennant", "pennant_wave_3", "truck", "wreck_truck", "gun_mount", "rubble_bunker", "jet", "helicopter_body", "rpg_launcher",
                                           "wreck_turret", "soldier_leg", "soldier_boot", "soldier_arm", "soldier_torso", "soldier_head", "soldier_helmet",
                                           "bunker_casemate"));

// Catches a model turned fully inside out: with winding and normals both flipped they still agree,
// and the parameterised test would pass.
TEST(Models, ClosedOnesFaceOutwards) {
    // nearly convex ones: every face looks away from the middle
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderLibrary& library = world.AddRenderLibrary();
    content::AddModels(library);
    for (const char* name : {"bevel_box", "hull_sloped", "turret_cast", "turret_welded", "rock", "wreck_hull"}) {
        SCOPED_TRACE(name);
        auto mesh = library.GetMesh(engine, name);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        Vec3 centre = mesh->bounds().center();
        for (size_t i = 0; i < t.size(); i += 3) {
            Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            // The face's direction is compared with the line from the middle of the bounds to the
            // triangle's centroid. A deep hollow can have correct faces that look back towards the
            // middle, so strongly concave models do not belong in this list.
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0) << "triangle " << i / 3;
        }
    }
}

}  // namespace
