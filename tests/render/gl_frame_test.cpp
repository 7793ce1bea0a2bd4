// Frames drawn on an offscreen OpenGL context (Mesa's software renderer in CI).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;

/// A square of side 2 around the origin in the x-y plane, facing -z (towards a camera behind it).
std::shared_ptr<eng::Mesh> Square() {
    auto m = std::make_shared<eng::Mesh>();
    std::vector<Vec3> v = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    // Seen from -z, both triangles run clockwise (bottom left, top left, top right), which is the
    // side that gets drawn. Reversing the order would hide the square from the default camera.
    std::vector<int32_t> t = {0, 1, 2, 0, 2, 3};
    m->SetVertices(v);
    m->SetTriangles(t);
    // The normals are worked out from the corners and triangles, so both must be set first.
    m->RecalculateNormals();
    return m;
}

// Sets up a 160 x 90 offscreen screen with a camera at the origin looking along +z. Tests place
// objects, call engine.Tick to draw a frame, then read pixels or the frame's statistics. The
// centre pixel (80, 45) lies on the camera's axis, so a square at {0, 0, 5} covers it.
class GlFrame : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RenderModuleDef def;
        def.output = eng::RenderOutput::Offscreen;
        def.width = 160;
        def.height = 90;
        // Read once, here: a derived fixture has to set guiFirst before SetUp runs.
        def.guiFirst = guiFirst;
        std::string error;
        module = world.AddScreen(def, &error);
        // A skip inside SetUp also keeps the test body from running, so no test gets to use the
        // camera pointer while it is still null.
        if (!module->hasGpu()) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        auto* camObject = engine.CreateObject("Camera");
        camera = camObject->AddComponent<eng::Camera>();
        auto* settings = engine.CreateObject("Look")->AddComponent<eng::RenderSettings>();
        // Fog would mix its own colour into the squares and blur the limits that the tests set on
        // pixel values.
        settings->fog = false;
    }

    // Each call builds a mesh and an object of its own. The renderer is returned so that a test
    // can switch it off, move it or change its shadow settings afterwards.
    eng::MeshRenderer* AddSquare(const char* name, Vec3 position, eng::Quat rotation, eng::Color color, bool unlit) {
        auto* o = engine.CreateObject(name);
        o->transform().SetPose(position, rotation);
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->SetMesh(Square());
        r->material().color = color;
        r->material().unlit = unlit;
        return r;
    }

    // The pointer leads into the fixture's image, which the next call fills again. Use or copy the
    // values before asking for another pixel, as the tests that compare two frames do by storing
    // an int.
    const uint8_t* Pixel(int x, int y) {  // y from the top
        // The ASSERT macros need a function that returns nothing, so a failed read is recorded
        // here and the function carries on.
        if (!module->ReadScreenPixels(image)) ADD_FAILURE() << "no pixels";
        return image.Pixel(x, y);
    }

    bool guiFirst = false;
    test_support::TestWorld world;
    // A reference into world, which therefore has to be declared before it.
    eng::Engine& engine = world.engine;
    eng::RenderModule* module = nullptr;
    eng::Camera* camera = nullptr;
    eng::Image image;
};

class GlFrameGuiFirst : public GlFrame {
protected:
    // The fixture's constructor runs before SetUp, which copies the flag into the module's
    // definition.
    GlFrameGuiFirst() { guiFirst = true; }
};

TEST_F(GlFrame, DrawsAMeshOverTheSkyAndHidesItWhenSwitchedOff) {
    // Unlit, so the colour doesn't depend on a light: the scene has none.
    auto* square = AddSquare("Red", {0, 0, 5}, eng::QuatIdentity(), {1, 0, 0, 1}, true);
    engine.Tick(0.02f);
    const uint8_t* c = Pixel(80, 45);
    EXPECT_GE(c[0], 250);
    EXPECT_LE(c[1], 5);
    // Row 2 is close to the top edge, well clear of the square in the middle.
    const uint8_t* sky = Pixel(80, 2);
    EXPECT_GT(sky[2], sky[0]) << "the sky above is blue";
    EXPECT_EQ(module->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(module->sceneFadeIn(), 1) << "shown from the first frame";

    square->SetEnabled(false);
    engine.Tick(0.02f);
    // With the square gone the sky shows through here, and its red stays below the 250 that the
    // square reached.
    EXPECT_LT(Pixel(80, 45)[0], 250) << "a switched-off renderer draws nothing";
}

// The window opening on a thread of its own while the scene loads: what registers meanwhile is
// drawn once the window is taken over.
TEST(GlFrameOpenedAhead, WhatRegistersWhileTheWindowOpensIsDrawnInTheFirstFrame) {
    test_support::TestWorld world;
    eng::RenderModuleDef def;
    def.output = eng::RenderOutput::Offscreen;
    def.width = 160;
    def.height = 90;
    // From here until FinishOpening the module answers from the definition, which is why the width
    // is already 160 while there is no window to hand out.
    auto* module = world.engine.AddSubsystem(eng::RenderModule::CreateOpeningAhead(def, world.engine.log()));
    EXPECT_TRUE(module->hasGpu()) << "components loading meanwhile expect a screen";
    EXPECT_EQ(module->window(), nullptr) << "the window is not shared before it is taken over";
    EXPECT_EQ(module->screenWidth(), 160);
    world.engine.CreateObject("Camera")->AddComponent<eng::Camera>();
    auto* square = world.engine.CreateObject("Red");
    square->transform().SetPose({0, 0, 5}, eng::QuatIdentity());
    auto* r = square->AddComponent<eng::MeshRenderer>();
    r->SetMesh(Square());
    r->material().color = {1, 0, 0, 1};
    r->material().unlit = true;

    std::string error;
    // Whether OpenGL is there is known only now, as hasGpu had to say yes earlier. The skip
    // therefore stands here and not right after the module is made, as it does in the fixture.
    if (!module->FinishOpening(&error)) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
    ASSERT_NE(module->window(), nullptr);
    world.engine.Tick(0.02f);
    eng::Image image;
    ASSERT_TRUE(module->ReadScreenPixels(image));
    EXPECT_GE(image.Pixel(80, 45)[0], 250);
    EXPECT_LE(image.Pixel(80, 45)[1], 5);
    // The square was registered before the window was taken over, so a count of 1 shows that it
    // was neither lost nor registered twice.
    EXPECT_EQ(module->lastFrameStats().drawCalls, 1);
}

// Follows the start frame by frame: the first leaves the scene out, the second draws it while the
// fade is still 0, and from the third on the fade grows with the frame time.
TEST_F(GlFrameGuiFirst, TheFirstFrameLeavesTheSceneOutAndItFadesInAfter) {
    AddSquare("Red", {0, 0, 5}, eng::QuatIdentity(), {1, 0, 0, 1}, true);
    engine.Tick(0.1f);
    EXPECT_EQ(module->lastFrameStats().drawCalls, 0);
    EXPECT_LE(Pixel(80, 45)[0], 5) << "cleared to black";
    EXPECT_EQ(module->sceneFadeIn(), 0);
    engine.Tick(0.1f);
    EXPECT_EQ(module->lastFrameStats().drawCalls, 1);
    // The pixels read back show the scene at full strength although the fade is 0, so the cover is
    // not part of what ReadScreenPixels returns.
    EXPECT_GE(Pixel(80, 45)[0], 250);
    EXPECT_EQ(module->sceneFadeIn(), 0) << "the frame that builds its shaders is still covered";
    engine.Tick(0.1f);
    EXPECT_NEAR(module->sceneFadeIn(), 0.1 / eng::RenderModule::kSceneFadeSeconds, 1e-3);
    // These make 0.4 s of fading in all. That has to be at least kSceneFadeSeconds, and the value
    // must stop at 1 instead of running past it.
    for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
    EXPECT_EQ(module->sceneFadeIn(), 1);
}

TEST_F(GlFrame, OnlyMeshesInViewAreDrawn) {
    AddSquare("Ahead", {0, 0, 5}, eng::QuatIdentity(), {1, 0, 0, 1}, true);
    AddSquare("Behind", {0, 0, -5}, eng::QuatIdentity(), {0, 1, 0, 1}, true);
    // 40 to the side at 5 ahead is about 83 degrees off the camera's axis, far outside the view.
    AddSquare("FarLeft", {-40, 0, 5}, eng::QuatIdentity(), {0, 0, 1, 1}, true);
    engine.Tick(0.02f);
    EXPECT_EQ(module->lastFrameStats().drawCalls, 1);
    // Two triangles are one square, so neither of the other two was sent to be drawn.
    EXPECT_EQ(module->lastFrameStats().triangles, 2);
    EXPECT_GE(Pixel(80, 45)[0], 250) << "the one ahead is drawn";
}

TEST_F(GlFrame, FacesTurnedAwayAreNotDrawn) {
    // Half a turn about y points the front along +z, away from the camera. The square still covers
    // the centre pixel, so only the culling of back faces can keep the red out.
    AddSquare("Back", {0, 0, 5}, eng::Euler(0, 180, 0), {1, 0, 0, 1}, true);
    engine.Tick(0.02f);
    EXPECT_LT(Pixel(80, 45)[0], 250);
}

TEST_F(GlFrame, TheSunLightsFacesTurnedTowardsIt) {
    AddSquare("White", {0, 0, 5}, eng::QuatIdentity(), {1, 1, 1, 1}, false);
    auto* sun = engine.CreateObject("Sun")->AddComponent<eng::Light>();
    sun->type = eng::LightType::Directional;
    sun->transform().SetRotation(eng::QuatIdentity());  // shining along +z onto the square's front
    engine.Tick(0.02f);
    // Stored as a number, because the next Pixel call overwrites the image.
    int front = Pixel(80, 45)[0];
    // Only the light turns. The square's front now gets none of its direct light, so the
    // difference between the two readings is the sun's share.
    sun->transform().SetRotation(eng::Euler(0, 180, 0));
    engine.Tick(0.02f);
    int behind = Pixel(80, 45)[0];
    EXPECT_GT(front, behind + 100);
}

TEST_F(GlFrame, ASunShadowDarkensTheGroundBelowAnObject) {
    // A turn of 90 degrees about x takes +z to straight down and -z to straight up. The same
    // rotation therefore aims the camera and the sun downwards and lays a square flat with its
    // front facing up.
    camera->transform().SetPose({0, 10, 0}, eng::Euler(90, 0, 0));  // looking straight down
    camera->clearWithSky = false;
    auto* ground = AddSquare("Ground", {0, 0, 0}, eng::Euler(90, 0, 0), {1, 1, 1, 1}, false);
    // The square has side 2, so this gives a ground of 40 x 40 that reaches past the edges of the
    // view.
    ground->transform().SetLocalScale(Vec3(20));
    AddSquare("Roof", {-1.5f, 3, 0}, eng::Euler(90, 0, 0), {0.2f, 0.2f, 0.2f, 1}, false);
    auto* sun = engine.CreateObject("Sun")->AddComponent<eng::Light>();
    sun->type = eng::LightType::Directional;
    sun->transform().SetRotation(eng::Euler(90, 0, 0));  // straight down
    engine.Tick(0.02f);
    // The roof hides the ground around x = -1.5; at x = +3 the ground is in the sun.
    eng::Vec3 shadowed = camera->WorldToScreenPoint({-1.5f, 0, 0.5f});
    eng::Vec3 sunny = camera->WorldToScreenPoint({3, 0, 0.5f});
    ASSERT_TRUE(module->ReadScreenPixels(image));
    // roof covers the point itself from the camera's view: sample beside it, still inside its shadow
    int shadowValue = image.Pixel(static_cast<int>(shadowed.x), 90 - 1 - static_cast<int>(shadowed.y))[0];
    // Screen points count y from the bottom and image rows from the top, so the row is 90 - 1 - y:
    // a point at height 60 is read from row 29.
    int sunnyValue = image.Pixel(static_cast<int>(sunny.x), 90 - 1 - static_cast<int>(sunny.y))[0];
    EXPECT_GT(sunnyValue, 200);
    EXPECT_LT(shadowValue, sunnyValue - 60);
}

// Checks that the shadow lookups are chosen per chunk of a mesh: one renderer holds both chunks,
// and only the one that the roof can shade should count as shadowed.
TEST_F(GlFrame, ChunksOfTheGroundNoShadowCanReachSkipTheShadowLookups) {
    camera->transform().SetPose({0, 14, 0}, eng::Euler(90, 0, 0));  // looking straight down
    camera->clearWithSky = false;
    // a ground of two chunks, 10 m square each, west and east of x = 0 (squares as Square() makes them)
    auto* ground = engine.CreateObject("Ground")->AddComponent<eng::MeshRenderer>();
    ground->transform().SetRotation(eng::Euler(90, 0, 0));
    eng::Mesh& mesh = ground->mesh();
    // The corners at x = 0 are there twice, so each chunk has four of its own: 0 to 3 in the west
    // and 4 to 7 in the east. The mesh's y becomes the world's z once the object is turned.
    const std::vector<Vec3> v = {{-10, -5, 0}, {-10, 5, 0}, {0, 5, 0}, {0, -5, 0}, {0, -5, 0}, {0, 5, 0}, {10, 5, 0}, {10, -5, 0}};
    const std::vector<int32_t> t = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
    mesh.RecalculateNormals();
    eng::MeshChunk west, east;
    west.bounds = {{-10, -5, 0}, {0, 5, 0}}, west.count[0] = 6;
    // first and count are positions in the index list, not triangles: the eastern chunk starts
    // after the western one's 6 indices and has 6 itself, which makes two triangles.
    east.bounds = {{0, -5, 0}, {10, 5, 0}}, east.first[0] = 6, east.count[0] = 6;
    const eng::MeshChunk chunks[2] = {west, east};
    ASSERT_TRUE(mesh.SetChunks(chunks, 0));
    ground->material().color = {1, 1, 1, 1};
    ground->castShadows = false;  // as the battlefield's
    // The camera at height 14 sees the ground at x = -5 along a line that passes the roof's height
    // at x = -5 * 6 / 14, about -2.1. The roof spans -6 to -4 there, so it doesn't cover its own
    // shadow.
    AddSquare("Roof", {-5, 8, 0}, eng::Euler(90, 0, 0), {0.2f, 0.2f, 0.2f, 1}, false);
    auto* sun = engine.CreateObject("Sun")->AddComponent<eng::Light>();
    sun->type = eng::LightType::Directional;
    sun->transform().SetRotation(eng::Euler(90, 0, 0));  // straight down
    engine.Tick(0.02f);

    // Two triangles for each chunk and two for the roof.
    EXPECT_EQ(module->lastFrameStats().triangles, 6);
    EXPECT_EQ(module->lastFrameStats().shadowedTriangles, 4) << "the roof and the western chunk under it, not the eastern";
    // Unlike Pixel, this reads whatever the image already holds, so ReadScreenPixels has to run
    // before the first call.
    auto value = [&](Vec3 at) {
        Vec3 p = camera->WorldToScreenPoint(at);
        return static_cast<int>(image.Pixel(static_cast<int>(p.x), 90 - 1 - static_cast<int>(p.y))[0]);
    };
    ASSERT_TRUE(module->ReadScreenPixels(image));
    // the roof's shadow (x -6 to -4), seen past the roof from above the middle
    EXPECT_LT(value({-5, 0, 0}), value({5, 0, 0}) - 30) << "the roof's shadow still falls on the western chunk";
    EXPECT_GT(value({5, 0, 0}), 200);
}

TEST_F(GlFrame, AStaticCastersShadowIsKeptAndGoesWithIt) {
    camera->transform().SetPose({0, 10, 0}, eng::Euler(90, 0, 0));
    camera->clearWithSky = false;
    auto* ground = AddSquare("Ground", {0, 0, 0}, eng::Euler(90, 0, 0), {1, 1, 1, 1}, false);
    ground->transform().SetLocalScale(Vec3(20));
    // The ground isn't static. If it cast shadows, it would have to be drawn into a shadow map
    // every frame and the count of 0 below could not hold.
    ground->castShadows = false;
    auto* roof = AddSquare("Roof", {-1.5f, 3, 0}, eng::Euler(90, 0, 0), {0.2f, 0.2f, 0.2f, 1}, false);
    roof->isStatic = true;
    auto* sun = engine.CreateObject("Sun")->AddComponent<eng::Light>();
    sun->type = eng::LightType::Directional;
    sun->transform().SetRotation(eng::Euler(90, 0, 0));
    eng::Vec3 shadowed = camera->WorldToScreenPoint({-1.5f, 0, 0.5f});
    // Each call draws a new frame before reading, so the order of the calls is the order of the
    // frames: build the shadow map, reuse it, then draw without the roof.
    auto groundThere = [&] {
        engine.Tick(0.02f);
        return static_cast<int>(Pixel(static_cast<int>(shadowed.x), 90 - 1 - static_cast<int>(shadowed.y))[0]);
    };
    int first = groundThere();
    EXPECT_LT(first, 140) << "drawn into the static shadow map";
    EXPECT_EQ(groundThere(), first) << "the next frame reuses it";
    // The statistics are those of the latest frame, so this belongs directly after the second
    // call.
    EXPECT_EQ(module->lastFrameStats().shadowTriangles, 0) << "without drawing it again";
    // Nothing moves here. Switching off a static caster must by itself be enough to renew the kept
    // shadow map.
    roof->SetEnabled(false);
    EXPECT_GT(groundThere(), 200) << "a caster that is gone leaves no shadow behind";
}

TEST_F(GlFrame, AMovingCastersShadowGoesWithItAndTheStaticOnesStay) {
    // Both plates hang above the camera, out of its view: on the ground only their shadows show.
    camera->transform().SetPose({0, 10, 0}, eng::Euler(90, 0, 0));
    camera->clearWithSky = false;
    auto* ground = AddSquare("Ground", {0, 0, 0}, eng::Euler(90, 0, 0), {1, 1, 1, 1}, false);
    ground->transform().SetLocalScale(Vec3(20));
    ground->castShadows = false;
    // One static and one moving caster, so the kept shadows and those drawn anew each frame have
    // to work together on the same ground.
    AddSquare("Roof", {-3, 12, 0}, eng::Euler(90, 0, 0), {1, 1, 1, 1}, false)->isStatic = true;
    auto* plate = AddSquare("Plate", {3, 12, 0}, eng::Euler(90, 0, 0), {1, 1, 1, 1}, false);
    auto* sun = engine.CreateObject("Sun")->AddComponent<eng::Light>();
    sun->type = eng::LightType::Directional;
    sun->transform().SetRotation(eng::Euler(90, 0, 0));
    // Reads the current frame without drawing another, so several spots can be compared within one
    // frame.
    auto groundAt = [&](float x) {
        eng::Vec3 p = camera->WorldToScreenPoint({x, 0, 0});
        return static_cast<int>(Pixel(static_cast<int>(p.x), 90 - 1 - static_cast<int>(p.y))[0]);
    };
    engine.Tick(0.02f);
    // Taken while the plate is still at x = 3 and shades 2 to 4. The loop moves it over this very
    // spot, so the reading can't be put off until later.
    const int sunny = groundAt(6);
    EXPECT_GT(sunny, 200);
    EXPECT_LT(groundAt(-3), sunny - 40) << "under the static roof";
    EXPECT_LT(groundAt(3), sunny - 40) << "under the plate";
    for (float x : {6.0f, 7.0f}) {  // two moves: each frame's patch is put back the next
        // At x = 6 the plate shades 5 to 7, so the ground at 3 has to be back in the sun.
        plate->transform().SetPosition({x, 12, 0});
        engine.Tick(0.02f);
        EXPECT_NEAR(groundAt(x - 3), sunny, 2) << "the plate's shadow left at " << x - 3 << " is gone";
        EXPECT_LT(groundAt(x), sunny - 40) << "it follows the plate to " << x;
        EXPECT_LT(groundAt(-3), sunny - 40) << "the roof's stays";
    }
}

TEST_F(GlFrame, ParticlesAddLight) {
    camera->clearWithSky = false;
    // Over black, every bit of light in the pixel comes from the particles.
    camera->backgroundColor = {0, 0, 0, 1};
    auto* o = engine.CreateObject("Sparks");
    o->transform().SetPosition({0, 0, 4});
    auto* e = o->AddComponent<eng::ParticleEmitter>();
    e->oneShot = true;
    // Equal limits take chance out of the number, and a one-shot emitter gives its whole burst at
    // once, so a single short tick is enough for exactly two.
    e->minEmission = e->maxEmission = 2;
    e->minSize = e->maxSize = 1;
    // Where both particles overlap, their light adds up to at most 2 in red but only 0.4 in blue,
    // which leaves room for a limit between the two.
    e->colorAnimation = {{1, 0.6f, 0.2f, 1}};
    engine.Tick(0.02f);
    EXPECT_EQ(module->lastFrameStats().particles, 2);
    const uint8_t* c = Pixel(80, 45);
    EXPECT_GT(c[0], 200);
    EXPECT_LT(c[2], 200) << "two orange particles over black stay orange";
}

TEST_F(GlFrame, AParticleWithoutATextureIsASoftRoundDot) {
    camera->clearWithSky = false;
    camera->backgroundColor = {0, 0, 0, 1};
    auto* o = engine.CreateObject("Puff");
    o->transform().SetPosition({0, 0, 3});
    auto* e = o->AddComponent<eng::ParticleEmitter>();
    e->oneShot = true;
    e->minEmission = e->maxEmission = 1;
    e->minSize = e->maxSize = 1;
    e->blend = eng::ParticleBlend::Alpha;
    e->colorAnimation = {{1, 1, 1, 1}};
    engine.Tick(0.02f);
    ASSERT_EQ(module->lastFrameStats().particles, 1);
    // its radius on the screen: where the row through its middle goes dark
    int radius = 0;
    while (radius < 79 && Pixel(80 + radius, 45)[0] > 4) ++radius;
    // A dot of only a few pixels would make the samples at half and three quarters of the radius
    // meaningless, so the test stops here.
    ASSERT_GT(radius, 6) << "a metre-wide puff three metres off";
    const int middle = Pixel(80, 45)[0], halfway = Pixel(80 + radius / 2, 45)[0];
    EXPECT_GT(middle, 150) << "solid in the middle (white, through the tone curve)";
    // Together with the next check this rules out both a bright spot with nothing around it and a
    // disc of even brightness.
    EXPECT_GT(halfway, middle / 5);
    EXPECT_LT(halfway, middle * 4 / 5) << "fading towards the rim";
    // On a diagonal, three quarters of the radius each way is 0.75 * 1.41, about 1.06 radii from
    // the middle before rounding: past the rim of the dot, yet still inside its square.
    const int d = radius * 3 / 4;  // towards a corner of its square, outside the round dot
    EXPECT_LT(Pixel(80 + d, 45 - d)[0], 5) << "round, not square";
    EXPECT_LT(Pixel(80 - d, 45 + d)[0], 5);
}

TEST_F(GlFrame, SmokeAtTheLensIsNotDrawn) {
    camera->clearWithSky = false;
    camera->backgroundColor = {0, 0, 0, 1};
    auto* o = engine.CreateObject("Smoke");
    o->transform().SetPosition({0, 0, 1});
    auto* e = o->AddComponent<eng::ParticleEmitter>();
    e->oneShot = true;
    e->minEmission = e->maxEmission = 3;
    e->minSize = e->maxSize = 2;  // taller than the screen a metre in front of it
    e->blend = eng::ParticleBlend::Alpha;
    e->colorAnimation = {{1, 1, 1, 1}};
    engine.Tick(0.02f);
    // Counts the particles drawn, not those alive. Size 2 at depth 1 is also a row in the
    // ParticleNearFade table below, with a fade of 0.
    EXPECT_EQ(module->lastFrameStats().particles, 0);
    EXPECT_LT(Pixel(80, 45)[0], 10) << "no haze over the view";
}

TEST(ShadowCasters, OnlyThoseWhoseShadowCanFallIntoViewAreKept) {
    // looking along +z from the origin, 60 degrees high, 16:9
    const eng::Mat4 viewProj = glm::perspectiveLH_NO(eng::kDegToRad * 60, 16.0f / 9, 0.3f, 500.0f);
    const eng::Frustum view = eng::FrustumOf(viewProj);
    // a low sun, shining along +z or along -z
    const Vec3 towardsView = glm::normalize(Vec3(0, -1, 4)), awayFromView = glm::normalize(Vec3(0, -1, -4));
    // The sun falls 1 for every 4 it travels along z. From {0, -4, -3} the shadow meets the lower
    // edge of the view near z = 14.5, at a height of about -8.4. From z = -100 the same line would
    // meet it only near z = 89, so the last row depends on a shadow's reach being limited.
    struct Case {
        Vec3 center, sun;
        bool kept;
    } cases[] = {
        {{0, 0, 20}, awayFromView, true},     // in view
        {{0, -4, -3}, towardsView, true},     // behind, its shadow stretches ahead into view
        {{0, -4, -3}, awayFromView, false},   // behind, its shadow stretches further behind
        {{0, -4, -100}, towardsView, false},  // too far behind for its shadow to reach
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::ShadowMayReachView(view, c.center, 1, c.sun), c.kept) << c.center.z;
}

TEST(ParticleNearFade, FadesBillboardsAsTheyFillTheScreen) {
    // The focal length is 1 / tan(30 degrees), and a billboard fills size * focal / (2 * depth) of
    // the screen's height: 1 * 1.732 / 8 is about 0.22 for the second row, 2 * 1.732 / 10.4 about
    // 0.33 for the third.
    const float focal = 1.732f;  // 60 degrees
    struct Case {
        // Equal bounds demand an exact fade. The row in between has a range, so the shape of the
        // curve may change without breaking the test.
        float size, depth, low, high;
    } cases[] = {
        {1, 20, 1, 1},        // far: drawn whole
        {1, 4, 1, 1},         // a fifth of the screen high
        {2, 5.2f, 0.3f, 0.7f},  // a third: fading
        {2, 1, 0, 0},         // taller than the screen
        {1, -2, 0, 0},        // behind the camera
    };
    for (const Case& c : cases) {
        float f = eng::ParticleNearFade(c.size, c.depth, focal);
        EXPECT_GE(f, c.low) << c.size << " at " << c.depth;
        EXPECT_LE(f, c.high) << c.size << " at " << c.depth;
    }
}

TEST_F(GlFrame, CaptureHasTheScreenSizeAndWritesAPng) {
    // Replaces the fixture's 160 x 90, so a capture that kept the size from the start would fail.
    module->SetResolution(200, 100, false);
    engine.Tick(0.02f);
    ASSERT_TRUE(module->ReadScreenPixels(image));
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    auto path = std::filesystem::temp_directory_path() / "tb_gl_frame_test.png";
    EXPECT_TRUE(module->WriteScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST(RenderWithoutGpu, RunsAndSaysItCannotCapture) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    // Without a definition the screen comes without a GPU and is 1280 wide. Ticking it must still
    // work.
    auto* module = world.AddScreen();
    engine.CreateObject("Camera")->AddComponent<eng::Camera>();
    engine.Tick(0.02f);
    eng::Image image;
    EXPECT_FALSE(module->ReadScreenPixels(image));
    EXPECT_EQ(image.width, 1280) << "the image still has the screen's size";
    // A refused screenshot leaves a message in the log and no file behind, not even an empty one.
    EXPECT_FALSE(module->WriteScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(engine.log().CapturedContains("cannot take a screenshot"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

}  // namespace
