// Widgets drawn by Dear ImGui on an offscreen OpenGL context (Mesa's software renderer in CI).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/render/image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "tests/support/test_world.h"

namespace {

class GlDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RenderModuleDef def;
        def.output = eng::RenderOutput::Offscreen;
        def.width = 400;
        def.height = 240;  // half the reference resolution
        std::string error;
        render = world.AddScreen(def, &error);
        if (!render->hasGpu()) GTEST_SKIP() << "no offscreen OpenGL here: " << error;
        world.AddInput();
        ui = world.AddDrawingUi();
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }
    eng::GameObject* Box(const char* name, eng::Vec2 position, eng::Vec2 size) {
        auto* o = engine.CreateObject(name, canvas);
        auto* l = o->AddComponent<eng::RectLayout>();
        l->anchorMin = l->anchorMax = l->pivot = eng::Vec2(0, 0);
        l->position = position;
        l->size = size;
        return o;
    }
    /// Pixels of the last frame within a screen rectangle (from the top-left) that pass a test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) {
        eng::Image image;
        EXPECT_TRUE(render->ReadScreenPixels(image));
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(image.Pixel(x, y));
        return n;
    }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::RenderModule* render = nullptr;
    eng::Ui* ui = nullptr;
    eng::GameObject* canvas = nullptr;
};

TEST_F(GlDrawTest, ASpriteAndALabelShowOnTheScreen) {
    auto* red = Box("Red", {0, 0}, {400, 480})->AddComponent<eng::Sprite>();
    red->color = {1, 0, 0, 1};
    auto* label = Box("Title", {420, 200}, {360, 80})->AddComponent<eng::Label>();
    label->text = "TANK BATTLE";
    label->fontSize = 40;
    label->color = {1, 1, 1, 1};
    engine.Tick(0.02f);
    ASSERT_TRUE(ui->drawing());

    auto isRed = [](const uint8_t* p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; };
    // 400 × 480 GUI units become 200 × 240 pixels; every one is red and none spills past x = 200.
    EXPECT_EQ(Count(0, 0, 200, 240, isRed), 200 * 240);  // the left half of the screen
    EXPECT_EQ(Count(200, 0, 400, 240, isRed), 0);
    auto isWhite = [](const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    // The label's box, halved: (420, 200) with size 360 × 80 covers x 210 to 390 and y 100 to 140.
    // The count must lie between 150 and 3600, half of its 7200 pixels, which leaves room for
    // changes in the glyphs.
    int inLabel = Count(210, 100, 390, 140, isWhite);
    EXPECT_GT(inLabel, 150);  // the letters
    EXPECT_LT(inLabel, 180 * 40 / 2);  // but not a filled box

    label->SetAlpha(0);
    engine.Tick(0.02f);
    EXPECT_EQ(Count(210, 100, 390, 140, isWhite), 0);
}

TEST_F(GlDrawTest, TheFontComesFromDejaVu) {
    engine.Tick(0.02f);
    ASSERT_TRUE(ui->drawing());
    // A failed load is known by its log message, so the wording here must match the one the UI
    // writes.
    EXPECT_FALSE(engine.log().CapturedContains("cannot load the font"));
}

/// The first frame of a label on a 400 × 240 screen, with the font baked ahead for `bakedFor`
/// (nullopt: baked on that frame, as a run without a window to wait for does).
std::vector<uint8_t> FirstFrameOfALabel(std::optional<eng::Vec2> bakedFor) {
    test_support::TestWorld world;
    eng::RenderModuleDef def;
    def.output = eng::RenderOutput::Offscreen;
    def.width = 400;
    def.height = 240;
    eng::RenderModule* render = world.AddScreen(def);
    if (!render->hasGpu()) return {};
    world.AddInput();
    eng::Ui* ui = world.AddDrawingUi();
    if (bakedFor) ui->BakeFontsAhead(*bakedFor);
    eng::GameObject* canvas = world.engine.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* box = world.engine.CreateObject("Title", canvas);
    auto* layout = box->AddComponent<eng::RectLayout>();
    layout->position = {0, 0};
    layout->size = {700, 120};
    auto* label = box->AddComponent<eng::Label>();
    label->text = "Tank Battle: 0123456789 — ready?";
    label->fontSize = 24;
    label->color = {1, 1, 1, 1};
    world.engine.Tick(0.02f);
    eng::Image image;
    render->ReadScreenPixels(image);
    return image.rgb;
}

TEST(FontsBakedAhead, DrawTheFirstFrameAsFontsBakedOnItDo) {
    const std::vector<uint8_t> bakedOnTheFrame = FirstFrameOfALabel(std::nullopt);
    if (bakedOnTheFrame.empty()) GTEST_SKIP() << "no offscreen OpenGL here";
    // the window's size, one a little larger and two far off
    const eng::Vec2 sizes[] = {{400, 240}, {420, 252}, {1280, 720}, {412, 915}};
    for (eng::Vec2 size : sizes) {
        SCOPED_TRACE(testing::Message() << "baked ahead for " << size.x << " x " << size.y);
        EXPECT_TRUE(FirstFrameOfALabel(size) == bakedOnTheFrame);
    }
}

}  // namespace
