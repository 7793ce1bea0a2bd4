// Progress bars and sprite fills stay within 0..1; what widgets draw.
#include <algorithm>

#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Checks what widgets ask the GUI to draw by reading recorded commands instead of pixels, which
// works without a GPU. A test builds its widgets, runs Frame() and looks up commands with Drawn;
// the recording holds the latest frame, so a pointer from Drawn should be used before the next
// one. Further tests cover clamping and word wrapping, which need no frame, and the conditions
// under which drawing in OnGui counts: inside the GUI pass, with the overlay panel showing if one
// is set, and with somewhere for it to go.
class WidgetsTest : public UiFixture {
protected:
    // The base constructor has already made ui, so recording is on before the first frame.
    WidgetsTest() { ui->gui().SetRecording(true); }
    const eng::GuiCommand* Drawn(eng::GuiCommand::Kind kind, size_t nth = 0) {
        // The count drops only on a command of the wanted kind, since && stops early on others.
        // For Rect, Text, Rect and nth 1, the first Rect takes nth to 0, the Text is passed over
        // and the second Rect is returned.
        for (const auto& c : ui->gui().recorded())
            if (c.kind == kind && nth-- == 0) return &c;
        return nullptr;
    }
};

TEST_F(WidgetsTest, AProgressBarClampsItsValue) {
    struct Case {
        float set, value;
    };
    const Case cases[] = {{0.25f, 0.25f}, {1.7f, 1}, {-0.3f, 0}, {120.0f / 90.0f, 1}, {45.0f / 90.0f, 0.5f}};
    // No canvas and no frame are needed: the clamping shows as soon as SetValue returns.
    auto* bar = engine.CreateObject("Bar")->AddComponent<eng::ProgressBar>();
    for (const Case& c : cases) {
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->value(), c.value) << "set " << c.set;
    }
}

TEST_F(WidgetsTest, AProgressBarFillsItsValuesShareOfTheRectangle) {
    auto* canvas = MakeCanvas();
    auto* bar = MakeBox(canvas, "Health", {100, 10}, {200, 20})->AddComponent<eng::ProgressBar>();
    bar->SetValue(0.75f);
    Frame();
    // The background is recorded before the fill, so index 1 is the fill: 0.75 of 200 is 150 wide.
    const eng::GuiCommand* background = Drawn(eng::GuiCommand::Kind::Rect, 0);
    const eng::GuiCommand* fill = Drawn(eng::GuiCommand::Kind::Rect, 1);
    ASSERT_TRUE(background && fill);
    EXPECT_EQ(background->rect, (eng::Rect{100, 10, 200, 20}));
    EXPECT_EQ(fill->rect, (eng::Rect{100, 10, 150, 20}));

    bar->direction = eng::BarDirection::RightToLeft;
    // 5 is clamped to 1, and a full bar covers the whole rectangle whichever side it fills from.
    bar->SetValue(5);
    Frame();
    EXPECT_EQ(Drawn(eng::GuiCommand::Kind::Rect, 1)->rect, (eng::Rect{100, 10, 200, 20}));
}

TEST_F(WidgetsTest, ASpriteShowsItsFillAmountOfTheTexture) {
    auto* canvas = MakeCanvas();
    auto* sprite = MakeBox(canvas, "Overlay", {0, 0}, {100, 50})->AddComponent<eng::Sprite>();
    sprite->texture = "shot";
    sprite->SetFillAmount(0.4f);
    Frame();
    const eng::GuiCommand* c = Drawn(eng::GuiCommand::Kind::Texture);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texture, "shot");
    // The fill cuts the width, 0.4 × 100 = 40, and leaves the height alone.
    EXPECT_EQ(c->rect, (eng::Rect{0, 0, 40, 50}));

    sprite->SetFillAmount(sprite->fillAmount() - 0.5f);  // drains past empty
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0);
    Frame();
    // At zero the sprite records no command at all, rather than one without width. The texture
    // command of the first frame is gone as well.
    EXPECT_EQ(Drawn(eng::GuiCommand::Kind::Texture), nullptr);
}

TEST_F(WidgetsTest, ALabelDrawsItsTextScaledWithTheCanvas) {
    render->SetResolution(1600, 960, false);
    auto* canvas = MakeCanvas();
    auto* label = MakeBox(canvas, "Coins", {10, 10}, {100, 30})->AddComponent<eng::Label>();
    label->text = "1400";
    label->fontSize = 18;
    Frame();
    const eng::GuiCommand* t = Drawn(eng::GuiCommand::Kind::Text);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "1400");
    // The screen is twice the reference, so both the font size and the rectangle double.
    EXPECT_FLOAT_EQ(t->size, 36);
    EXPECT_EQ(t->rect, (eng::Rect{20, 20, 200, 60}));
}

TEST_F(WidgetsTest, InactiveObjectsAndDisabledWidgetsDrawNothing) {
    auto* canvas = MakeCanvas();
    auto* a = MakeBox(canvas, "A", {0, 0}, {10, 10});
    a->AddComponent<eng::Sprite>();
    auto* b = MakeBox(canvas, "B", {0, 0}, {10, 10})->AddComponent<eng::Sprite>();
    // Two separate ways of hiding are tested: A has its whole object switched off, B just its
    // sprite.
    a->SetActive(false);
    b->SetEnabled(false);
    Frame();
    EXPECT_TRUE(ui->gui().recorded().empty());
}

/// Draws a marker in the GUI pass, as enemy components do.
class Marker : public eng::Behaviour {
public:
    ENG_COMPONENT(Marker)
    void OnGui() override { eng::Gui::Of(engine())->DrawTexture({5, 6, 30, 20}, "flag"); }
};

TEST_F(WidgetsTest, ComponentsDrawInTheGuiPassAndNowhereElse) {
    engine.CreateObject("Enemy")->AddComponent<Marker>();
    Frame();
    const eng::GuiCommand* c = Drawn(eng::GuiCommand::Kind::Texture);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rect, (eng::Rect{5, 6, 30, 20}));
    EXPECT_EQ(c->texture, "flag");

    ui->gui().DrawRect({0, 0, 1, 1}, {});  // outside the GUI pass: ignored
    // The one command left is the marker from the frame above.
    EXPECT_EQ(ui->gui().recorded().size(), 1u);
}

TEST_F(WidgetsTest, MarksOverTheWorldShowOnlyWithTheOverlayPanel) {
    auto* canvas = MakeCanvas();
    auto* hud = MakeBox(canvas, "Hud", {0, 0}, {100, 20});
    hud->AddComponent<eng::Label>()->SetText("ARMOR");
    auto* briefing = MakeBox(canvas, "Briefing", {0, 100}, {300, 200});
    briefing->AddComponent<eng::Sprite>();
    engine.CreateObject("Enemy")->AddComponent<Marker>();
    // From here on, what components draw in OnGui depends on this panel being active. The marker's
    // object is not a child of the panel, so only this call links them.
    ui->gui().SetOverlayPanel(hud);
    auto drawn = [&](eng::GuiCommand::Kind kind) { return Drawn(kind) != nullptr; };

    hud->SetActive(false);  // the briefing is up, the play HUD is not
    Frame();
    EXPECT_FALSE(drawn(eng::GuiCommand::Kind::Texture)) << "no marker over the briefing";
    // A sprite without a texture is recorded as a Rect, which tells the briefing apart from the
    // marker's Texture.
    EXPECT_TRUE(drawn(eng::GuiCommand::Kind::Rect)) << "the briefing's own widgets still draw";
    EXPECT_FALSE(ui->gui().overlaysShown());

    hud->SetActive(true);
    Frame();
    EXPECT_TRUE(drawn(eng::GuiCommand::Kind::Texture));
    EXPECT_TRUE(drawn(eng::GuiCommand::Kind::Text));
}

TEST_F(WidgetsTest, AnOnTopWidgetLiesOverTheMarksOnTheWorld) {
    auto* canvas = MakeCanvas();
    auto* lock = MakeBox(canvas, "Locked", {0, 0}, {100, 20})->AddComponent<eng::Label>();
    lock->SetText("TARGET LOCKED");
    auto* range = MakeBox(canvas, "Range", {0, 30}, {100, 20})->AddComponent<eng::Label>();
    range->SetText("Range 40 m");
    // The label on top is recorded first, so the plain one after it would carry the flag too if it
    // were not cleared between widgets.
    lock->onTop = true;
    engine.CreateObject("Enemy")->AddComponent<Marker>();
    Frame();
    const eng::GuiCommand* locked = Drawn(eng::GuiCommand::Kind::Text, 0);
    const eng::GuiCommand* plain = Drawn(eng::GuiCommand::Kind::Text, 1);
    const eng::GuiCommand* marker = Drawn(eng::GuiCommand::Kind::Texture);
    ASSERT_TRUE(locked && plain && marker);
    EXPECT_EQ(locked->text, "TARGET LOCKED");
    EXPECT_TRUE(locked->onTop);
    EXPECT_FALSE(plain->onTop);
    EXPECT_FALSE(marker->onTop) << "the layer ends with the widget";
}

TEST_F(WidgetsTest, AWrappingLabelBreaksItsWordsToItsWidth) {
    // Each character counts as 1 wide, so the widths in the table are character counts.
    const auto oneEach = [](std::string_view line) { return static_cast<float>(line.size()); };
    struct Case {
        const char* words;
        float width;
        const char* wrapped;
    };
    // A line may fill the width exactly: "one two" is 7. Runs of spaces and tabs shrink to one
    // space, a word that is too long stays whole on its own line, and line breaks in the text are
    // kept, blank lines included.
    for (const Case& c : {Case{"", 10, ""}, Case{"one two three", 7, "one two\nthree"},
                          Case{"one two three", 13, "one two three"}, Case{"a  b\tc", 10, "a b c"},
                          Case{"unbreakable word", 4, "unbreakable\nword"}, Case{"first\n\nsecond part", 8, "first\n\nsecond\npart"}})
        EXPECT_EQ(eng::Label::Wrap(c.words, c.width, oneEach), c.wrapped) << c.words;

    // drawn on the lines that fit its rectangle, as wide as the font sets them
    auto* canvas = MakeCanvas();
    auto* label = MakeBox(canvas, "Briefing", {0, 0}, {200, 100})->AddComponent<eng::Label>();
    label->text = "Five enemy tanks hold the training ground: destroy all five of them.";
    label->wrap = true;
    Frame();
    const eng::GuiCommand* t = Drawn(eng::GuiCommand::Kind::Text);
    ASSERT_TRUE(t);
    EXPECT_GT(std::count(t->text.begin(), t->text.end(), '\n'), 0) << t->text;
    size_t start = 0;
    // On the last line find returns npos, which min turns into the text's length; start then
    // passes the end and the loop stops.
    while (start <= t->text.size()) {
        size_t end = std::min(t->text.find('\n', start), t->text.size());
        // The scale is 1 on this screen, so the limit is the box's own 200. Measuring at the drawn
        // size uses the same font size as the command.
        EXPECT_LE(ui->gui().MeasureText(t->text.substr(start, end - start), t->size).x, 200) << t->text;
        start = end + 1;
    }
}

/// Notes, in its OnGui, whether drawing goes anywhere.
struct DrawProbe : eng::Behaviour {
    ENG_COMPONENT(DrawProbe)
    std::vector<bool> seen;
    // Adds one entry per GUI pass, so the list reads as one answer per frame.
    void OnGui() override { seen.push_back(eng::Gui::Of(engine())->drawsAnything()); }
};

TEST_F(WidgetsTest, DrawingGoesNowhereHeadlessUnlessRecordedOrOverAHiddenPanel) {
    auto* canvas = MakeCanvas();
    auto* hud = MakeBox(canvas, "Hud", {0, 0}, {100, 20});
    auto* probe = engine.CreateObject("Probe")->AddComponent<DrawProbe>();
    Frame();  // recorded (the fixture records)
    ui->gui().SetOverlayPanel(hud);
    hud->SetActive(false);
    Frame();  // recorded, but the overlay panel is hidden
    // The panel is shown again so that the third answer can depend only on recording being off.
    hud->SetActive(true);
    ui->gui().SetRecording(false);
    Frame();  // no GPU and nothing kept: headless
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(ui->gui().drawsAnything()) << "outside the GUI pass";
}

}  // namespace
