// Buttons clicked by scripted touches deliver their bindings as object messages.
#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "tests/ui/ui_fixture.h"

using eng::Vec2;

namespace {

// One button at x 300 to 500 and y 200 to 280 on the canvas, with a message log on a separate
// object. Tests bind operations to the button, run a frame, script touches or keys, and read from
// the log what arrived and in which order.
class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        engine.registry().Register<MessageLog>();
        target = engine.CreateObject("GameManager");
        log = target->AddComponent<MessageLog>();
        canvas = MakeCanvas();
        buttonObject = MakeBox(canvas, "Start", {300, 200}, {200, 80});
        button = buttonObject->AddComponent<eng::Button>();
    }
    // Fills every argument slot with a different value, so the log shows which slot the chosen
    // kind picked.
    void Bind(const char* operation, eng::ArgKind kind = eng::ArgKind::None) {
        eng::UiBinding b;
        b.target = target;
        b.operation = operation;
        b.argumentKind = kind;
        b.floatArgument = 2.5f;
        b.boolArgument = true;
        b.intArgument = 3;
        b.textArgument = "Garage";
        button->onClick.push_back(b);
    }

    eng::GameObject* target = nullptr;
    MessageLog* log = nullptr;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* buttonObject = nullptr;
    eng::Button* button = nullptr;
};

TEST_F(ButtonTest, ATapDeliversEveryBindingWithItsArgument) {
    Bind("Ping");
    Bind("Amount", eng::ArgKind::Float);
    Bind("Amount", eng::ArgKind::Int);
    Bind("Flag", eng::ArgKind::Bool);
    Bind("Name", eng::ArgKind::Text);
    Bind("Ping", eng::ArgKind::Text);  // a receiver without a parameter takes any argument
    Frame();
    Tap(*buttonObject);
    // Delivery keeps the order in which the bindings were added. The whole number 3 reaches the
    // same receiver as the 2.5 and arrives as a float.
    EXPECT_EQ(log->got, (std::vector<std::string>{"Ping", "Amount 2.500000", "Amount 3.000000", "Flag true",
                                                   "Name Garage", "Ping"}));
}

TEST_F(ButtonTest, TheClickComesWhenTheTouchEndsNotWhenItBegins) {
    Bind("Ping");
    Frame();
    Vec2 p;
    ASSERT_TRUE(ui->TouchPointOf(*buttonObject, p));
    input->ScriptTouchDown(0, p);
    Frame();
    EXPECT_TRUE(log->got.empty());
    EXPECT_TRUE(button->pressed());
    // A second frame with the finger still down: holding must not click either.
    Frame();
    EXPECT_TRUE(log->got.empty());
    input->ScriptTouchUp(0);
    Frame();
    EXPECT_EQ(log->got.size(), 1u);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, NoClickWhenNotInteractableInactiveOrReleasedOutside) {
    Bind("Ping");
    Frame();
    button->SetInteractable(false);
    Tap(*buttonObject);
    EXPECT_TRUE(log->got.empty());
    // Calling Click directly obeys the same rule as a touch: a disabled button delivers nothing.
    button->Click();
    EXPECT_TRUE(log->got.empty());

    button->SetInteractable(true);
    Vec2 p;
    ASSERT_TRUE(ui->TouchPointOf(*buttonObject, p));
    input->ScriptTouchDown(0, p);
    Frame();
    input->ScriptTouchMove(0, p + Vec2(300, 0));  // slid off the button
    input->ScriptTouchUp(0);
    Frame();
    EXPECT_TRUE(log->got.empty());

    buttonObject->SetActive(false);
    // Uses the point found while the button was still shown.
    TapAt(p);
    button->Click();
    EXPECT_TRUE(log->got.empty());

    // A closing tap that does click shows that the silence before came from the button's state and
    // not from a broken binding.
    buttonObject->SetActive(true);
    Tap(*buttonObject);
    EXPECT_EQ(log->got.size(), 1u);
}

TEST_F(ButtonTest, AWidgetDrawnOverTheButtonCatchesTheTouch) {
    Bind("Ping");
    // Made after the button on the same canvas, so it is drawn later and lies on top.
    auto* cover = MakeBox(canvas, "Cover", {0, 0}, {800, 480});
    auto* sprite = cover->AddComponent<eng::Sprite>();
    Frame();
    Tap(*buttonObject);
    EXPECT_TRUE(log->got.empty());

    // The sprite still covers the button; only its claim on touches is dropped.
    sprite->raycastTarget = false;  // a picture that lets touches through
    Tap(*buttonObject);
    EXPECT_EQ(log->got.size(), 1u);
}

TEST_F(ButtonTest, AModalCardDimsTheScreenAndItsBackdropCatchesTouchesAroundIt) {
    Bind("Ping");
    // Spans x 600 to 780 and y 20 to 140, so without the backdrop a tap on the button would get
    // through.
    auto* card = MakeBox(canvas, "Card", {600, 20}, {180, 120});  // clear of the button
    auto* sprite = card->AddComponent<eng::Sprite>();
    sprite->modal = true;
    // Placed relative to the card, so it covers x 610 to 710 and y 30 to 70, which holds the point
    // (620, 40) looked up below.
    auto* ok = MakeBox(card, "Ok", {10, 10}, {100, 40})->AddComponent<eng::Button>();
    // Switched on before the frames whose drawing is searched below.
    ui->gui().SetRecording(true);
    Frame();
    Tap(*buttonObject);
    EXPECT_TRUE(log->got.empty()) << "the backdrop catches the touch";
    // The point lies far outside the card, yet the look-up returns the card's sprite, which
    // answers for its backdrop.
    EXPECT_EQ(ui->WidgetAt({5, 5}), sprite);
    EXPECT_EQ(ui->WidgetAt({620, 40}), ok) << "what lies on the card is tapped as usual";

    Frame();
    const auto& drawn = ui->gui().recorded();
    auto dim = std::find_if(drawn.begin(), drawn.end(), [](const eng::GuiCommand& c) {
        return c.kind == eng::GuiCommand::Kind::Rect && c.rect == eng::Rect{0, 0, 800, 480};
    });
    ASSERT_NE(dim, drawn.end()) << "a backdrop over the whole screen";
    EXPECT_GT(dim->color.a, 0.f);

    // With the card gone its backdrop goes too, and the same tap reaches the button.
    card->SetActive(false);  // the pop-up closed
    Tap(*buttonObject);
    EXPECT_EQ(log->got.size(), 1u);
}

TEST_F(ButtonTest, ReturnOrTheGamepadsAClicksASubmitButtonNotUnderAPopUp) {
    Bind("Ping");
    // Presses Return or the gamepad's A. The gamepad button is held for one frame and then
    // released, and the second frame lets the release be seen before the next press.
    auto press = [&](bool pad) {
        if (pad) input->ScriptGamepadButton(eng::GamepadButton::A, true);
        else input->ScriptKeyPress(eng::Key::Return);
        Frame();
        if (pad) input->ScriptGamepadButton(eng::GamepadButton::A, false);
        Frame();
    };
    Frame();
    press(false);
    EXPECT_TRUE(log->got.empty()) << "only a submit button answers the keys";

    button->submit = true;
    press(false);
    press(true);
    // One click from each device; from here on the count must stay at 2.
    EXPECT_EQ(log->got.size(), 2u);

    auto* card = MakeBox(canvas, "Card", {600, 20}, {180, 120});  // a pop-up over the panel
    card->AddComponent<eng::Sprite>()->modal = true;
    Frame();
    press(false);
    EXPECT_EQ(log->got.size(), 2u) << "the pop-up is in the way";
    // Each obstacle is removed before the next one is tried, so every check has a single cause.
    card->SetActive(false);
    // Unlike the card this one is not modal; lying over the button is enough to stop the keys.
    auto* cover = MakeBox(canvas, "Dim", {0, 0}, {800, 480});  // a full-screen picture that catches touches
    cover->AddComponent<eng::Sprite>();
    Frame();
    press(true);
    EXPECT_EQ(log->got.size(), 2u) << "covered by a picture that catches touches";
    // Nothing covers the button any more, so only its own inactive state can stop the last press.
    cover->SetActive(false);
    buttonObject->SetActive(false);
    Frame();
    press(true);
    EXPECT_EQ(log->got.size(), 2u) << "a hidden button is not pressed";
}

TEST_F(ButtonTest, ALockedButtonsCaptionStaysClearOfItsPadlock) {
    // a mission button of the select screen: a big number in a small box
    auto* mission = MakeBox(canvas, "Mission10", {20, 20}, {96, 76})->AddComponent<eng::Button>();
    mission->text = "10";
    mission->fontSize = 34;
    mission->lockWhenDisabled = true;
    mission->SetInteractable(false);
    ui->gui().SetRecording(true);
    Frame();
    // Both point into the list of recorded commands, which is drawn anew each frame, so no frame
    // may run before their last use.
    const eng::GuiCommand *caption = nullptr, *lock = nullptr;
    for (const auto& c : ui->gui().recorded()) {
        if (c.kind == eng::GuiCommand::Kind::Text && c.text == "10") caption = &c;
        if (c.kind == eng::GuiCommand::Kind::Icon) lock = &c;
    }
    ASSERT_TRUE(caption && lock);
    const float textWidth = ui->gui().MeasureText("10", caption->size).x;
    // Right edge of centred text: the box's left edge plus half of box and text widths together.
    // With a box at 20 that is 60 wide and text 40 wide, it is 20 + 50 = 70.
    const float textRight = caption->rect.x + (caption->rect.width + textWidth) * 0.5f;  // centred in its box
    // The 2 keeps a small gap, so text that just touches the padlock fails too.
    EXPECT_LT(textRight + 2, lock->rect.x) << "the number runs into the padlock";
}

TEST_F(ButtonTest, AWidgetDestroyedOrSwitchedOffLeavesTheLayoutAtOnce) {
    // A panel closed, or a scene unloaded, after the frame's layout: a look-up at its place in
    // the same frame finds what is left, never the widget that is gone.
    auto* cover = MakeBox(canvas, "Cover", {0, 0}, {800, 480});
    cover->AddComponent<eng::Sprite>();
    Frame();
    const Vec2 at(400, 240);  // the button's middle, in GUI pixels
    ASSERT_EQ(ui->WidgetAt(at), cover->GetComponent<eng::Sprite>());
    cover->SetActive(false);
    // No frame has run since the cover was switched off, so the look-up itself must skip it and
    // find the button beneath.
    EXPECT_EQ(ui->WidgetAt(at), button);
    engine.Destroy(buttonObject);
    Frame();  // destroyed at the end of this frame, after its layout
    EXPECT_EQ(ui->WidgetAt(at), nullptr);
}

TEST_F(ButtonTest, IdleHoveredPressedAndSelectedLookApart) {
    ui->gui().SetRecording(true);
    // Middle grey leaves room to see the fill become both lighter and darker.
    button->color = {0.5f, 0.5f, 0.5f, 1};
    struct Look {
        float fill = -1;  // red of the fill
        float frame = 0;  // thickness of the frame, 0: none
        float frameLight = 0;  // red of the frame
    };
    // Reads the look from the last frame's commands. The first rectangle counts as the fill, with
    // -1 meaning none seen yet; a later frame command overwrites an earlier one.
    auto drawn = [&] {
        Look look;
        for (const auto& c : ui->gui().recorded()) {
            if (c.kind == eng::GuiCommand::Kind::Rect && look.fill < 0) look.fill = c.color.r;
            if (c.kind == eng::GuiCommand::Kind::Frame) look.frame = c.size, look.frameLight = c.color.r;
        }
        return look;
    };
    Frame();
    // Taken before any pointer moves, as the base the other looks are compared with.
    const Look idle = drawn();
    EXPECT_FLOAT_EQ(idle.fill, 0.5f);
    EXPECT_EQ(idle.frame, 0);
    EXPECT_FALSE(button->hovered());

    Vec2 p;
    ASSERT_TRUE(ui->TouchPointOf(*buttonObject, p));
    // Moves the mouse without pressing, so only the hover look can change.
    input->ScriptMouseMove(p);
    Frame();
    EXPECT_TRUE(button->hovered());
    const Look hovered = drawn();
    EXPECT_GT(hovered.fill, 0.5f);
    EXPECT_GT(hovered.frame, 0) << "a light frame under the pointer";
    EXPECT_GT(hovered.frameLight, 0.5f);

    input->ScriptMouseButton(0, true);
    Frame();
    const Look pressed = drawn();
    EXPECT_LT(pressed.fill, 0.5f);
    EXPECT_LT(pressed.frameLight, 0.5f) << "a dark frame while pressed";

    input->ScriptMouseButton(0, false);
    // The pointer has to leave as well, or the button would go back to the hovered look instead of
    // the idle one.
    input->ScriptMouseMove({1, 1});  // off the button
    Frame();
    Frame();
    EXPECT_FALSE(button->hovered());
    EXPECT_FLOAT_EQ(drawn().fill, 0.5f);

    // The pointer is away, so the thick frame comes from the selection alone and the fill stays as
    // it was.
    button->selected = true;
    Frame();
    const Look selected = drawn();
    EXPECT_FLOAT_EQ(selected.fill, 0.5f);
    EXPECT_GT(selected.frame, hovered.frame) << "the choice in force has a thicker frame than a hovered one";
    input->ScriptMouseMove(p);
    Frame();
    EXPECT_GT(drawn().fill, 0.5f) << "a hovered choice still brightens";
    // When both apply, the selection's frame wins over the thinner hover frame, while the fill
    // still shows the hover.
    EXPECT_EQ(drawn().frame, selected.frame);

    // on an amber button (START, a mission number) the hover frame still stands out
    button->selected = false;
    // The pointer still rests on the button from the step above, so this frame draws it hovered.
    button->color = {0.91f, 0.66f, 0.13f, 1};
    Frame();
    eng::Color fill{}, frame{};
    for (const auto& c : ui->gui().recorded()) {
        if (c.kind == eng::GuiCommand::Kind::Rect) fill = c.color;
        if (c.kind == eng::GuiCommand::Kind::Frame) frame = c.color;
    }
    // Red is left out because 0.91 has hardly any room to get lighter. A white frame would score
    // 0.87 in blue plus 0.34 in green, 1.21 in all, while one in the button's own colour scores 0.
    EXPECT_GT(std::abs(frame.b - fill.b) + std::abs(frame.g - fill.g), 0.5f) << "a frame the colour of the button";
}

TEST_F(ButtonTest, ListenersInCodeRunAfterTheBindings) {
    Bind("Ping");
    int clicks = 0;
    button->AddClickListener([&] {
        // The listener expects the binding's message of the same click to be in the log already:
        // one entry at the first click, two at the second. Were it to run first, it would find one
        // fewer.
        EXPECT_EQ(log->got.size(), static_cast<size_t>(clicks + 1));
        ++clicks;
    });
    Frame();
    Tap(*buttonObject);
    Tap(*buttonObject);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheClickFeedbackComesFirstAndOnlyForARealClick) {
    Bind("Ping");
    std::vector<size_t> bindingsBefore;  // bindings delivered when the feedback ran
    // Notes how many messages had arrived when the feedback ran; the single 0 expected below means
    // it came before the binding.
    ui->SetClickFeedback([&] { bindingsBefore.push_back(log->got.size()); });
    Frame();
    Tap(*buttonObject);
    EXPECT_EQ(bindingsBefore, (std::vector<size_t>{0}));
    button->SetInteractable(false);
    Tap(*buttonObject);
    Vec2 p;
    // The button is disabled but still shown, so its point can be found and the next tap placed
    // beside it.
    ASSERT_TRUE(ui->TouchPointOf(*buttonObject, p));
    TapAt(p + Vec2(300, 0));  // beside it
    EXPECT_EQ(bindingsBefore.size(), 1u) << "no tick for a disabled button or a miss";
}

TEST_F(ButtonTest, ABindingNobodyAnswersIsReportedAtStart) {
    Bind("NoSuchOperation");
    // No tap is needed: the first frame alone reports the binding, naming both the target object
    // and the operation.
    Frame();
    EXPECT_TRUE(engine.log().CapturedContains("no component of \"GameManager\" answers \"NoSuchOperation\""));
}

}  // namespace
