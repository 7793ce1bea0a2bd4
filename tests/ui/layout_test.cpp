// Canvas scaling and anchored layout, in screen pixels from the top-left.
#include <cmath>
#include <functional>

#include "platform/ui/sprite.h"
#include "tests/ui/ui_fixture.h"

using eng::Rect;
using eng::Vec2;

namespace {

// Checks how layout values become screen rectangles, working outwards from the smallest piece.
// RectLayout::Place is tried alone against a fixed parent, then the canvas scale, then nested
// objects through ScreenRectOf, which needs no frame first. The last test goes through Frame() and
// reads the rectangles the module holds in placed(). The fixture's screen starts at 800 × 480, the
// same as the canvas reference, so layout units equal pixels until a test calls SetResolution.
class LayoutTest : public UiFixture {};

// The tolerance absorbs float rounding from scaling. A mismatch does not stop the test, so later
// table rows still run.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST_F(LayoutTest, AnchorsPivotOffsetAndSizePlaceARectangleInItsParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // in an 800 × 480 parent at the origin
    };
    // The size is added to the span between the anchors, and the pivot is the point of the
    // rectangle that the position moves. Bottom-right: the anchor is (800, 480), the pivot lands
    // on (790, 470), and taking off 120 × 40 gives (670, 430). Stretched: 800 - 20 = 780 wide and
    // 480 - 40 = 440 high, centred, which leaves margins of 10 and 20.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {350, 220, 100, 40}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 40}, {10, 20, 100, 40}},
        {"in from the bottom-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {120, 40}, {670, 430, 120, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 440}},
        {"a strip along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}, {0, 0, 800, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::RectLayout l;
        l.anchorMin = c.anchorMin;
        l.anchorMax = c.anchorMax;
        l.pivot = c.pivot;
        l.position = c.position;
        l.size = c.size;
        ExpectRect(l.Place(Rect{0, 0, 800, 480}), c.expected);
    }
}

TEST_F(LayoutTest, TheCanvasScalesItsReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // At 1280 × 720 the width ratio is 1280 / 800 = 1.6 and the height ratio 720 / 480 = 1.5.
    // Match 0 takes the first and 1 the second; halfway is their geometric mean, about 1.5492.
    const Case cases[] = {
        {800, 480, 0.5f, 1},
        {1600, 960, 0.5f, 2},
        {1280, 720, 0, 1.6f},
        {1280, 720, 1, 1.5f},
        {1280, 720, 0.5f, std::sqrt(1.6f * 1.5f)},
    };
    auto* canvas = MakeCanvas()->GetComponent<eng::Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        render->SetResolution(c.width, c.height, false);
        canvas->matchWidthOrHeight = c.match;
        // The tolerance is tight enough to tell the geometric mean from the plain average, 1.55.
        EXPECT_NEAR(ui->ScaleOf(*canvas), c.scale, 1e-4);
    }
}

TEST_F(LayoutTest, NestedLayoutsOnADoubledScreen) {
    render->SetResolution(1600, 960, false);
    auto* canvas = MakeCanvas();
    auto* panel = MakeBox(canvas, "Panel", {100, 50}, {400, 300});
    auto* plain = engine.CreateObject("Group", panel);  // no layout: fills its parent
    auto* button = MakeBox(plain, "Button", {10, 10}, {80, 30});
    Rect r;
    ASSERT_TRUE(ui->ScreenRectOf(*button, r));
    // The offsets add up before scaling: (100 + 10) × 2 = 220 and (50 + 10) × 2 = 120. The group
    // in between has no layout and adds nothing.
    ExpectRect(r, {220, 120, 160, 60});
    ASSERT_TRUE(ui->ScreenRectOf(*plain, r));
    ExpectRect(r, {200, 100, 800, 600});
    ASSERT_TRUE(ui->ScreenRectOf(*canvas, r));
    ExpectRect(r, {0, 0, 1600, 960});

    Vec2 touch;
    ASSERT_TRUE(ui->TouchPointOf(*button, touch));
    // The button's centre is 220 + 80 = 300 across and 120 + 30 = 150 down.
    EXPECT_EQ(touch, Vec2(300, 960 - 150));  // touches count from the bottom-left
}

TEST_F(LayoutTest, ObjectsOutsideAnActiveCanvasAreNotLaidOut) {
    auto* canvas = MakeCanvas();
    auto* box = MakeBox(canvas, "Box", {0, 0}, {10, 10});
    auto* loose = engine.CreateObject("Loose");
    Rect r;
    EXPECT_TRUE(ui->ScreenRectOf(*box, r));
    EXPECT_FALSE(ui->ScreenRectOf(*loose, r));
    canvas->SetActive(false);
    EXPECT_FALSE(ui->ScreenRectOf(*box, r));
}

// The module lays its canvases out again only when something the layout reads has changed: every
// such change must show in the next frame's widgets.
TEST_F(LayoutTest, TheLaidOutWidgetsFollowEveryChangeOfWhatTheLayoutReads) {
    // The cases share these objects and build on one another, so their order matters: each
    // expected rectangle includes the changes made above it.
    auto* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->GetComponent<eng::Canvas>();
    auto* box = MakeBox(canvasObject, "Box", {100, 50}, {200, 100});
    auto* sprite = box->AddComponent<eng::Sprite>();
    auto* layout = box->GetComponent<eng::RectLayout>();
    // Finds the sprite's entry by pointer; no entry means the widget was left out of the layout.
    auto placedRect = [&]() -> std::optional<Rect> {
        for (const eng::Ui::Placed& p : ui->placed())
            if (p.widget == sprite) return p.rect;
        return std::nullopt;
    };
    Frame();
    ExpectRect(placedRect().value(), {100, 50, 200, 100});
    struct Case {
        const char* what;
        std::function<void()> change;
        std::optional<Rect> expected;
    };
    // With the screen doubled, y 10 becomes 20. Halving the reference then makes the scale 1600 /
    // 400 = 4, so y becomes 40 and the 200 × 100 box becomes 800 × 400.
    const Case cases[] = {
        {"nothing", [] {}, Rect{100, 50, 200, 100}},
        {"a resize", [&] { render->SetResolution(1600, 960, false); }, Rect{200, 100, 400, 200}},
        {"a layout value written", [&] { layout->position = {0, 10}; }, Rect{0, 20, 400, 200}},
        {"the canvas's reference", [&] { canvas->referenceResolution = {400, 240}; }, Rect{0, 40, 800, 400}},
        {"the safe area, once the canvas fits it", [&] {
             // The canvas origin moves to x 40 but the scale stays 4, as the unchanged 800 × 400
             // shows: it comes from the whole screen, not from the safe area.
             canvas->fitSafeArea = true;
             ui->SetSafeArea(Rect{40, 0, 800, 480});
         }, Rect{40, 40, 800, 400}},
        {"a parent put in between", [&] {
             // The box keeps its own position of (0, 10) under the new parent, so x is 40 + 20 × 4
             // = 120.
             auto* frame = MakeBox(canvasObject, "Frame", {20, 0}, {400, 240});
             box->transform().SetParent(&frame->transform());
         }, Rect{120, 40, 800, 400}},
        {"the widget switched off", [&] { sprite->SetEnabled(false); }, std::nullopt},
        {"the widget switched on", [&] { sprite->SetEnabled(true); }, Rect{120, 40, 800, 400}},
        {"its object switched off", [&] { box->SetActive(false); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frame();
        std::optional<Rect> got = placedRect();
        // Stops the test on a mismatch, because both optionals are dereferenced below on the
        // strength of got alone.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) ExpectRect(*got, *c.expected);
    }
}

}  // namespace
