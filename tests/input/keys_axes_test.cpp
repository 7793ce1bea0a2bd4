/*
 * Scripted input is queued first and becomes visible through the getters once a frame has been
 * ticked, so each test scripts, steps and then reads. The tests pin down how long each kind of
 * input lasts: a held key stays until it is released, while key edges, scripted axes, scroll and
 * typed text show for a single frame. They also cover gamepad buttons acting as keys and several
 * sources adding up on one axis.
 */
#include "tests/input/input_fixture.h"

using eng::Key;

namespace {

using KeysAxesTest = InputFixture;

TEST_F(KeysAxesTest, APressIsDownInOneFrameAndUpInTheNext) {
    input->ScriptKeyPress(Key::H);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::H));
    EXPECT_TRUE(input->GetKey(Key::H));
    EXPECT_FALSE(input->GetKeyDown(Key::E));
    Frame();
    EXPECT_FALSE(input->GetKeyDown(Key::H));
    EXPECT_TRUE(input->GetKeyUp(Key::H));
    EXPECT_FALSE(input->GetKey(Key::H));
}

TEST_F(KeysAxesTest, AHeldKeyIsDownOnlyInItsFirstFrame) {
    input->ScriptKeyDown(Key::E);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::E));
    Frame();
    EXPECT_FALSE(input->GetKeyDown(Key::E));
    EXPECT_TRUE(input->GetKey(Key::E));
}

TEST_F(KeysAxesTest, QuietFramesKeepAHeldKeyAndDropTheLastRelease) {
    input->ScriptKeyDown(Key::E);
    input->ScriptKeyPress(Key::H);
    // H is down in the first frame, up in the second and gone in the third, while E stays held
    // throughout.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(input->GetKey(Key::E));
    EXPECT_FALSE(input->GetKeyDown(Key::E));
    EXPECT_FALSE(input->GetKeyUp(Key::H)) << "the release showed in the second frame only";
    EXPECT_FALSE(input->anyKeyDown());
}

TEST_F(KeysAxesTest, GamepadStartAndBackPressEscape) {
    input->ScriptGamepadButton(eng::GamepadButton::Start, true);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::Escape));
    EXPECT_TRUE(input->GetGamepadButtonDown(eng::GamepadButton::Start));
    input->ScriptGamepadButton(eng::GamepadButton::Start, false);
    // Start is let go in the same frame as Back goes down, and Escape must still report a new
    // press.
    input->ScriptGamepadButton(eng::GamepadButton::Back, true);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(Key::Escape));
}

TEST_F(KeysAxesTest, DriveAxesCombineKeysStickAndScript) {
    struct Case {
        const char* what;
        Key key;           // held key, or None
        float stickX;      // left stick x
        float scriptedX;   // ScriptAxis("Horizontal", ...)
        float expected;
    };
    const Case cases[] = {
        {"D", Key::D, 0, 0, 1},
        {"left arrow", Key::Left, 0, 0, -1},
        {"stick inside the dead zone", Key::None, 0.15f, 0, 0},
        {"stick half right", Key::None, 0.5f, 0, 0.5f},
        {"key and stick add up to at most 1", Key::D, 0.5f, 0, 1},
        {"script only", Key::None, 0, -0.25f, -0.25f},
    };
    // All cases share one input module, so each must leave nothing behind: the key is released at
    // the end, the stick is set anew every time, and a scripted axis lapses by itself. D with the
    // stick at 0.5 would sum to 1.5 and is capped at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key != Key::None) input->ScriptKeyDown(c.key);
        input->ScriptGamepadAxis(eng::GamepadAxis::LeftX, c.stickX);
        if (c.scriptedX != 0) input->ScriptAxis("Horizontal", c.scriptedX);
        Frame();
        EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), c.expected);
        if (c.key != Key::None) input->ScriptKeyUp(c.key);
    }
}

TEST_F(KeysAxesTest, ScriptedAxesLastOneFrame) {
    input->ScriptAxis("Vertical", 1);
    input->ScriptScroll(2);
    Frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 1.0f);
    // Scroll is scaled by a tenth: 2 reads as 0.2.
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse ScrollWheel"), 0.2f);
    Frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(KeysAxesTest, TypedTextShowsForOneFrame) {
    input->ScriptText("Ac");
    input->ScriptText("e");
    Frame();
    EXPECT_EQ(input->inputString(), "Ace");
    Frame();
    EXPECT_EQ(input->inputString(), "");
}

TEST_F(KeysAxesTest, AnUnknownAxisReadsZeroAndWarnsOnce) {
    Frame();
    EXPECT_EQ(input->GetAxis("Jump"), 0.0f);
    EXPECT_EQ(input->GetAxis("Jump"), 0.0f);
    int warnings = 0;
    // Each captured line that names the axis in quotes adds one, so two reads may log only one
    // warning.
    for (const auto& line : engine.log().Captured()) warnings += line.find("\"Jump\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
