/*
 * Drives two hint components on a bare engine. The first chooses a text each time its panel
 * becomes active, so its tests switch the panel on and off and read the shared label in between.
 * The second rewrites its label after the kind of input used last, so its test scripts touches,
 * keys and clicks and lets frames pass before it looks.
 */
#include "mission/drive_hint.h"
#include "mission/hints.h"
#include "platform/input/input.h"
#include "tests/mission/hud_fixture.h"

namespace {

class HintsTest : public HudFixture {
protected:
    Hints* MakePanel(std::vector<std::string> texts) {
        label = MakeLabel("HintLabel");
        panel = engine.CreateObject("LoadingPanel");
        // The panel is switched off before the component is added, so the label and the texts are
        // in place by the first activation.
        panel->SetActive(false);
        auto* h = panel->AddComponent<Hints>();
        h->hint = label;
        h->Hinttext = std::move(texts);
        return h;
    }
    eng::Label* label = nullptr;
    eng::GameObject* panel = nullptr;
};

TEST_F(HintsTest, EachOfTheFirstSixShowsAboutASixthOfTheTime) {
    MakePanel({"a", "b", "c", "d", "e", "f", "never"});
    std::map<std::string, int> shown;
    // An even choice gives each of six texts about 100 of the 600 showings, with a standard
    // deviation near 9. The limits of 60 and 140 lie more than four deviations away, so chance
    // alone hardly ever fails the test.
    for (int i = 0; i < 600; ++i) {
        panel->SetActive(true);
        ++shown[label->text];
        panel->SetActive(false);
    }
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.count("never"), 0u);
    for (auto& [text, times] : shown) {
        EXPECT_GT(times, 60) << text;
        EXPECT_LT(times, 140) << text;
    }
}

TEST_F(HintsTest, FewerThanSixTextsAreToldAndTheOnesThereAreShown) {
    MakePanel({"only", "two"});
    for (int i = 0; i < 20; ++i) {
        panel->SetActive(true);
        EXPECT_TRUE(label->text == "only" || label->text == "two") << label->text;
        panel->SetActive(false);
    }
    EXPECT_TRUE(engine.log().CapturedContains("2 hint text(s), six expected"));
}

// The driving hint follows the last input: a finger on the screen gives the touch wording, a key
// or a mouse click the keyboard's again.
TEST_F(HintsTest, TheDrivingHintSpeaksOfTheControlsLastUsed) {
    eng::Input* in = world.AddInput();
    eng::Label* hint = MakeLabel("DriveHint");
    auto* drive = hint->gameObject().AddComponent<DriveHint>();
    drive->label = hint;
    Run(0.25);
    EXPECT_EQ(hint->text, drive->keyboardText);

    in->ScriptTouchDown(0, {100, 100});
    Run(0.25);
    EXPECT_EQ(hint->text, drive->touchText);
    in->ScriptTouchUp(0);
    Run(0.5);
    EXPECT_EQ(hint->text, drive->touchText) << "it stays while nothing else is used";

    in->ScriptKeyPress(eng::Key::W);
    Run(0.5);
    EXPECT_EQ(hint->text, drive->keyboardText);

    // A touch comes first so that the click has a wording to change back.
    in->ScriptTouchDown(1, {100, 100});
    Run(0.25);
    in->ScriptTouchUp(1);
    in->ScriptMouseButton(0, true);
    Run(0.25);
    in->ScriptMouseButton(0, false);
    Run(0.25);
    EXPECT_EQ(hint->text, drive->keyboardText) << "a mouse click is not a touch";
}

}  // namespace
