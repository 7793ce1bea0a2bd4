/*
 * Runs the render content inside a real engine: objects are built from names and fields, ticked,
 * and then their meshes, materials and log messages are inspected. The fixture fills the library
 * once per test. Tests that compare a drawn world with a headless one build their own worlds
 * instead, since the screen has to be chosen before anything else is added. The last test needs no
 * engine and works on the generated textures directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/pennant_wave.h"
#include "content/prop_scatter.h"
#include "content/render_content.h"
#include "content/tread_scroll.h"
#include "content/terrain_mesh.h"
#include "content/textures.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace {

// Holds a world whose render library already knows the content's meshes and textures, so that
// tests can refer to them by name.
class ContentInEngine : public ::testing::Test {
protected:
    ContentInEngine() {
        content::AddRenderContent(world.AddRenderLibrary());
    }
    eng::MeshRenderer* AddRenderer(const char* name, const char* mesh, const char* texture) {
        auto* o = engine.CreateObject(name);
        o->SetActive(false);  // as level data does: fields first, then the object comes alive
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->meshName = mesh;
        r->textureName = texture;
        o->SetActive(true);
        return r;
    }
    // Has to be declared before the engine reference, which is initialised from it.
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
};

TEST_F(ContentInEngine, RenderersShareTheNamedMeshAndTexture) {
    auto* a = AddRenderer("A", "box", "camo");
    auto* b = AddRenderer("B", "box", "camo");
    engine.Tick(0.02f);
    ASSERT_TRUE(a->sharedMesh());
    // Compares pointers: a mesh is built once per name and shared, so changing it would change
    // both renderers.
    EXPECT_EQ(a->sharedMesh(), b->sharedMesh());
    EXPECT_EQ(a->material().texture, b->material().texture);
    EXPECT_NE(&a->material(), &b->material()) << "each has its own material";
    // Six faces with four corners each. The corners are not shared between faces, because each
    // face needs its own normal.
    EXPECT_EQ(a->sharedMesh()->vertexCount(), 24u);
}

TEST_F(ContentInEngine, UnknownNamesAreReportedWithTheKnownOnes) {
    auto* r = AddRenderer("Hull", "boks", "kamo");
    engine.Tick(0.02f);
    EXPECT_FALSE(r->sharedMesh());
    EXPECT_TRUE(engine.log().CapturedContains("no mesh named \"boks\""));
    // The known names come in alphabetical order, and the text must match without gaps. A new mesh
    // called "bush" would be listed between bunker_casemate and capsule, and this line would have
    // to follow.
    EXPECT_TRUE(engine.log().CapturedContains("bevel_box, box, building_block, bunker_casemate, capsule, cone, cylinder, fence, grass_tuft"));
    EXPECT_TRUE(engine.log().CapturedContains("no texture named \"kamo\""));
}

// A pennant flaps through every frame of its wave; where nothing draws (a screen without a GPU)
// it keeps its one model and its wave is off.
TEST(PennantWave, FlapsThroughItsFramesWhereItIsDrawnAndRestsWhereNot) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        test_support::TestWorld world;
        // The screen is added before the render content and the components, so that they find it
        // when they come alive.
        if (!drawn) world.AddScreen();
        content::AddRenderContent(world.AddRenderLibrary());
        world.engine.registry().Register<content::PennantWave>();
        auto* o = world.engine.CreateObject("Pennant");
        o->SetActive(false);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->meshName = "pennant";
        auto* wave = o->AddComponent<content::PennantWave>();
        o->SetActive(true);
        // Collects mesh addresses, so a frame shown again counts once and the size is the number
        // of different models shown.
        std::set<const eng::Mesh*> shown;
        // 60 ticks of 0.02 s are 1.2 s of game time, within which the wave has to pass through all
        // its frames.
        for (int i = 0; i < 60; ++i) {
            world.engine.Tick(0.02f);
            shown.insert(r->sharedMesh().get());
        }
        // Headless, the set holds a single entry because the renderer keeps the same mesh
        // throughout.
        EXPECT_EQ(shown.size(), drawn ? size_t{content::PennantWave::kFrames} : size_t{1});
        EXPECT_EQ(wave->enabled(), drawn);
    }
}

// A track's links run as the tank rolls where they are drawn, and stay put where nothing draws.
TEST(TreadScroll, RunsTheLinksWhereTheyAreDrawnAndRestsWhereNot) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        test_support::TestWorld world;
        if (!drawn) world.AddScreen();
        world.engine.registry().Register<content::TreadScroll>();
        auto* o = world.engine.CreateObject("Track");
        o->SetActive(false);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        auto* tread = o->AddComponent<content::TreadScroll>();
        tread->linkLength = 0.2f;
        o->SetActive(true);
        // The object moves 0.01 along z before each tick, 0.1 in all. That is half a link of 0.2,
        // so an offset that wraps at whole links does not happen to end at zero.
        for (int i = 1; i <= 10; ++i) {
            o->transform().SetPosition({0, 0, 0.01f * static_cast<float>(i)});
            world.engine.Tick(0.02f);
        }
        EXPECT_EQ(r->material().textureOffset.y != 0, drawn);
    }
}

// Grass with a draw distance: a patch past half of it draws every other tuft, and none past it.
TEST_F(ContentInEngine, ScatteredGrassThinsOutAndEndsAtItsDrawDistance) {
    auto* o = engine.CreateObject("Grass");
    o->SetActive(false);
    auto* scatter = o->AddComponent<content::PropScatter>();
    scatter->model = "grass_tuft";
    scatter->count = 40;
    scatter->areaMin = {0, 0}, scatter->areaMax = {10, 10};
    // Larger than the 10 by 10 area, so all tufts fall into one patch and the numbers below
    // concern a single chunk.
    scatter->patchSize = 100;
    scatter->drawDistance = 60;
    o->AddComponent<eng::MeshRenderer>();
    o->SetActive(true);
    engine.Tick(0.02f);
    const auto& mesh = o->GetComponent<eng::MeshRenderer>()->sharedMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->chunks().size(), 1u);
    const eng::MeshChunk& patch = mesh->chunks()[0];
    // Half the draw distance of 60: the first step down is at 30 and the last at 60.
    EXPECT_FLOAT_EQ(mesh->lodDistance(), 30);
    ASSERT_EQ(patch.levels, 3);
    EXPECT_EQ(patch.count[0], mesh->triangles().size());
    // The thinned level starts at the same index as the full one and is simply its first half, so
    // it needs no indices of its own. With 40 tufts it draws 20.
    EXPECT_EQ(patch.first[1], patch.first[0]);
    EXPECT_EQ(patch.count[1] * 2, patch.count[0]);
    // The third level is empty, which is how the patch disappears past the draw distance.
    EXPECT_EQ(patch.count[2], 0u);
}

TEST_F(ContentInEngine, TerrainMeshFillsItsRenderer) {
    auto* o = engine.CreateObject("Terrain");
    o->SetActive(false);
    auto* terrain = o->AddComponent<content::TerrainMesh>();
    terrain->resolution = 9;
    terrain->size = {40, 5, 40};
    auto* r = o->AddComponent<eng::MeshRenderer>();
    o->SetActive(true);
    engine.Tick(0.02f);
    ASSERT_TRUE(r->sharedMesh());
    // 9 by 9 grid points make 81; the skirts around the edge may add more.
    EXPECT_GE(r->sharedMesh()->vertexCount(), 81u);
    EXPECT_FALSE(r->sharedMesh()->chunks().empty());

    // This object is active from the start and has no renderer. The component must say so, naming
    // the object, and the engine must get through the tick.
    engine.CreateObject("Bare")->AddComponent<content::TerrainMesh>();
    engine.Tick(0.02f);
    EXPECT_TRUE(engine.log().CapturedContains("TerrainMesh on Bare: the object needs a MeshRenderer"));
}

TEST_F(ContentInEngine, TerrainMeshDrawsTheSameGroundAsTheCollider) {
    auto* o = engine.CreateObject("Ground");
    o->SetActive(false);
    // Centres the 100 by 100 ground on the origin. With an offset, local and world coordinates
    // differ, so a mix-up between them shows in the heights.
    o->transform().SetPosition({-50, 0, -50});
    auto* collider = o->AddComponent<eng::TerrainCollider>();
    collider->size = {100, 8, 100};
    collider->resolution = 33;
    collider->seed = 11;
    // Differs from the collider's seed of 11, so a mesh built from its own settings would have
    // other hills and fail the comparison below.
    o->AddComponent<content::TerrainMesh>()->seed = 99;  // its own settings do not count here
    auto* r = o->AddComponent<eng::MeshRenderer>();
    o->SetActive(true);
    engine.Tick(0.02f);
    ASSERT_TRUE(r->sharedMesh());
    const auto& vertices = r->sharedMesh()->vertices();
    ASSERT_GT(vertices.size(), 33u * 33u);
    for (size_t i = 0; i < 33u * 33u; ++i) {  // the grid points; the skirts follow
        // Mesh vertices are local while the collider is asked in world coordinates, so each point
        // is transformed first.
        eng::Vec3 point = o->transform().TransformPoint(vertices[i]);
        ASSERT_NEAR(point.y, collider->HeightAtWorld(point.x, point.z), 1e-4);
    }
}

TEST(Textures, AreTheSameOnEveryBuildAndTile) {
    // Two separate calls must give identical bytes, so the pattern may not depend on state left
    // over from an earlier call.
    auto a = content::MakeCamouflage(), b = content::MakeCamouflage();
    EXPECT_EQ(a->rgba(), b->rgba());
    // Seamless: the jump across the wrap-around edge is no larger than between neighbours inside.
    auto ground = content::MakeGround();
    auto step = [&](int x0, int x1, int y) {
        eng::Color p = ground->GetPixel(x0, y), q = ground->GetPixel(x1, y);
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    };
    // Both sums run over all rows, so a single row with a strong contrast does not decide the
    // result. The factor 1.5 leaves room for ordinary variation between columns.
    float across = 0, inside = 0;
    for (int y = 0; y < ground->height(); ++y) {
        across += step(ground->width() - 1, 0, y);
        inside += step(100, 101, y);
    }
    EXPECT_LT(across, inside * 1.5f);
}

}  // namespace
