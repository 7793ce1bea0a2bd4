/*
 * Builds a small HUD tree under a GuiScale root and checks what one tick does to it at several
 * screen sizes. The resolution has to be set before Build(), because Build() itself runs the tick
 * that scales. Later ticks must leave the scaled values as they are.
 */
#include "mission/gui_scale.h"
#include "platform/ui/screen_elements.h"
#include "tests/mission/hud_fixture.h"

namespace {

class GuiScaleTest : public HudFixture {
protected:
    // Borrowed pointers into the engine's objects, good only until the roots are destroyed for the
    // next case.
    struct Hud {
        eng::ScreenImage* image;
        eng::ScreenText* text;
        eng::ScreenImage* hidden;
    };
    Hud Build() {
        auto* root = engine.CreateObject("Hud");
        root->AddComponent<GuiScale>();
        auto* image = engine.CreateObject("Crosshair", root)->AddComponent<eng::ScreenImage>();
        image->pixelInset = {380, 220, 40, 40};
        // Score is a grandchild of the root, so the scaling has to reach below the direct
        // children.
        auto* text = engine.CreateObject("Score", engine.CreateObject("Panel", root))->AddComponent<eng::ScreenText>();
        text->pixelOffset = {20, 30};
        text->fontSize = 16;
        auto* hiddenObject = engine.CreateObject("Hidden", root);
        auto* hidden = hiddenObject->AddComponent<eng::ScreenImage>();
        hidden->pixelInset = {1, 1, 1, 1};
        hiddenObject->SetActive(false);
        engine.Tick(0.02f);
        return {image, text, hidden};
    }
};

TEST_F(GuiScaleTest, ScalesImagesTextsAndFontsToTheScreen) {
    struct Case {
        int width, height;
        eng::Rect image;
        eng::Vec2 offset;
        int fontSize;
    };
    // Widths scale by width/800 and heights by height/480: 1280x720 gives 1.6 and 1.5, so x 380
    // becomes 608 and y 220 becomes 330.
    const Case cases[] = {
        {800, 480, {380, 220, 40, 40}, {20, 30}, 16},
        {1600, 960, {760, 440, 80, 80}, {40, 60}, 32},
        {1280, 720, {608, 330, 64, 60}, {32, 45}, 25},  // fonts follow the width: floor(16 × 1.6)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        for (auto& r : engine.roots()) engine.Destroy(r.get());
        engine.Tick(0.02f);
        render->SetResolution(c.width, c.height, false);
        Hud hud = Build();
        EXPECT_EQ(hud.image->pixelInset, c.image);
        EXPECT_EQ(hud.text->pixelOffset, c.offset);
        EXPECT_EQ(hud.text->fontSize, c.fontSize);
        EXPECT_EQ(hud.hidden->pixelInset, (eng::Rect{1, 1, 1, 1}));  // inactive: left alone
    }
}

TEST_F(GuiScaleTest, ScalesOnlyOnce) {
    render->SetResolution(1600, 960, false);
    Hud hud = Build();
    // Build() has already ticked once; a second scaling would turn 32 into 64.
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_EQ(hud.text->fontSize, 32);
}

}  // namespace
