// GroundLook: a scenery variant's texture, colour and paint saturation on the shared ground.
#include <gtest/gtest.h>

#include <cmath>

#include "content/ground_look.h"
#include "content/render_content.h"
#include "content/terrain_mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/test_world.h"

namespace {

// Builds a painted ground and a separate object whose GroundLook points at it. Both helpers switch
// the object off before adding components and on again once the fields are set, so that the
// components are created with their final values.
class GroundLookTest : public ::testing::Test {
protected:
    GroundLookTest() {
        library = &world.AddRenderLibrary();
        content::AddRenderContent(*library);
    }
    /// A small painted ground with a dirt track, as the mission scene has.
    eng::MeshRenderer* AddGround(const char* name) {
        auto* o = engine.CreateObject(name);
        o->SetActive(false);
        auto* terrain = o->AddComponent<content::TerrainMesh>();
        // Gives a grid of 17 by 17 points, enough for the paint to vary while the mesh stays quick
        // to build.
        terrain->resolution = 17;
        terrain->size = {40, 5, 40};
        terrain->patchiness = 1;
        terrain->trackPoints = {{0, 0}, {40, 40}};
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->textureName = "ground";
        o->SetActive(true);
        return r;
    }
    content::GroundLook* AddVariant(eng::MeshRenderer* ground, const char* texture, float saturation) {
        auto* o = engine.CreateObject("Variant");
        o->SetActive(false);
        auto* look = o->AddComponent<content::GroundLook>();
        look->ground = ground;
        look->texture = texture;
        look->color = {1, 0.98f, 1.1f, 1};
        look->paintSaturation = saturation;
        o->SetActive(true);
        return look;
    }
    // Members are initialised in this order: the world must come before the reference to its
    // engine, and both are ready when the constructor body fills the library.
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderLibrary* library = nullptr;
};

// Two grounds with the same settings are built and a look is put on one of them. The untouched one
// then serves as the reference for the paint, vertex by vertex.
TEST_F(GroundLookTest, TheGroundTakesTheVariantsTextureColourAndPaint) {
    struct Case {
        float saturation;
        bool grey;  // the paint keeps only its light and shade
    };
    // Both cases run in one world, and the first case's grounds stay in it. Looks are tied to
    // their ground by pointer, so the repeated object names do not mix them up.
    for (Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE("saturation " + std::to_string(c.saturation));
        eng::MeshRenderer* plain = AddGround("Plain");
        eng::MeshRenderer* ground = AddGround("Ground");
        AddVariant(ground, "ground_snow", c.saturation);
        engine.Tick(0.02f);

        EXPECT_EQ(ground->material().texture, library->GetTexture(engine, "ground_snow"));
        // The blue factor is above 1 on purpose: the colour must reach the material without being
        // clamped.
        EXPECT_FLOAT_EQ(ground->material().color.b, 1.1f);
        const auto& before = plain->sharedMesh()->colors();
        const auto& after = ground->sharedMesh()->colors();
        // The loop reads both arrays with one index, so their sizes have to agree first.
        ASSERT_EQ(before.size(), after.size());
        ASSERT_FALSE(after.empty());
        bool anyColoured = false, shadesDiffer = false;
        for (size_t i = 0; i < after.size(); ++i) {
            const eng::Color p = before[i], g = after[i];
            // The weights add up to 1, so white stays white. Paint of (0.4, 0.5, 0.2) has
            // brightness 0.12 + 0.295 + 0.022 = 0.437, and at saturation 0 the three channels must
            // all be 0.437.
            const float brightness = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            if (c.grey) {
                EXPECT_NEAR(g.r, brightness, 1e-5f);
                EXPECT_NEAR(g.g, brightness, 1e-5f);
                EXPECT_NEAR(g.b, brightness, 1e-5f);
            } else {
                // Compared exactly, without a tolerance: saturation 1 has to hand the paint
                // through unchanged.
                EXPECT_EQ(g.r, p.r);
                EXPECT_EQ(g.b, p.b);
            }
            // Guards the grey case against passing for nothing: paint that was grey from the start
            // would meet it without any work by the look.
            anyColoured = anyColoured || std::abs(p.r - p.b) > 0.05f;
            // Measured against the first vertex. A look that flattened the paint to one tone would
            // leave this false.
            shadesDiffer = shadesDiffer || std::abs(g.g - after[0].g) > 0.02f;
        }
        EXPECT_TRUE(anyColoured) << "the fixture's paint has colour to take out";
        EXPECT_TRUE(shadesDiffer) << "light and shade stay";
    }
}

// Puts two faulty looks into the same frame, one with an unknown texture name and one without a
// ground. Both must be reported, so the first failure may not keep the second look from running.
TEST_F(GroundLookTest, AnUnknownTextureOrNoGroundIsReportedAndTheGroundKeepsItsTexture) {
    eng::MeshRenderer* ground = AddGround("Ground");
    // A copy, not a reference into the material, so that a later change there cannot change the
    // expected value too.
    const auto own = ground->material().texture;
    AddVariant(ground, "ground_moon", 1);
    AddVariant(nullptr, "ground_snow", 1);
    engine.Tick(0.02f);
    EXPECT_EQ(ground->material().texture, own);
    EXPECT_TRUE(engine.log().CapturedContains("no texture named \"ground_moon\""));
    EXPECT_TRUE(engine.log().CapturedContains("\"ground\" names no MeshRenderer"));
}

}  // namespace
