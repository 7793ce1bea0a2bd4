/*
 * Follows scripted fingers and the mouse through the touch list, frame by frame. A finger shows as
 * begun, then as moved or stationary, then as ended for one more frame before it leaves the list.
 * At most one phase is reported per frame, so changes that arrive together are spread over the
 * following frames. The numbers given to the script calls are not the finger ids that come back.
 */
#include <vector>

#include "tests/input/input_fixture.h"

using eng::TouchPhase;
using eng::Vec2;

namespace {

using TouchesTest = InputFixture;

TEST_F(TouchesTest, AFingerBeginsStaysMovesAndEnds) {
    struct Step {
        const char* script;  // what the script does before the frame
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    // The delta is measured against the previous frame: from (100, 50) to (130, 40) is (30, -10).
    // The lifted finger keeps its last position and reports no movement.
    const std::vector<Step> steps = {
        {"down at (100, 50)", TouchPhase::Began, {100, 50}, {0, 0}},
        {"nothing", TouchPhase::Stationary, {100, 50}, {0, 0}},
        {"move to (130, 40)", TouchPhase::Moved, {130, 40}, {30, -10}},
        {"up", TouchPhase::Ended, {130, 40}, {0, 0}},
    };
    for (const Step& s : steps) {
        std::string what = s.script;
        if (what.starts_with("down")) input->ScriptTouchDown(7, {100, 50});
        if (what.starts_with("move")) input->ScriptTouchMove(7, {130, 40});
        if (what == "up") input->ScriptTouchUp(7);
        Frame();
        SCOPED_TRACE(what);
        ASSERT_EQ(input->touchCount(), 1);
        const eng::Touch& t = input->GetTouch(0);
        // The script used 7, yet the touch gets the smallest free id, 0.
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.position, s.position);
        EXPECT_EQ(t.deltaPosition, s.delta);
    }
    Frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(TouchesTest, ATapBetweenTwoFramesBeginsThenEnds) {
    input->ScriptTouchDown(0, {10, 10});
    // Down and up are both queued before a frame runs. The end is held back for one frame, so code
    // that looks for a begun touch still sees the tap.
    input->ScriptTouchUp(0);
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(TouchesTest, FingerIdsAreTheSmallestFreeNumbers) {
    input->ScriptTouchDown(1, {0, 0});
    input->ScriptTouchDown(2, {50, 0});
    Frame();
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);

    input->ScriptTouchUp(1);
    // An ended touch still occupies its place and its id for this frame; only the next one frees
    // id 0.
    Frame();  // finger 0 ends
    Frame();  // and is gone
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).fingerId, 1);

    input->ScriptTouchDown(3, {90, 0});
    Frame();
    ASSERT_EQ(input->touchCount(), 2);
    // The new finger takes the freed id 0 but stands after the older touch in the list, so a
    // touch's index and its finger id can differ.
    EXPECT_EQ(input->GetTouch(1).fingerId, 0);
    EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(TouchesTest, LiftedAndPressedAgainWithinAFrameEndsThenBeginsAgain) {
    input->ScriptTouchDown(0, {5, 5});
    Frame();
    input->ScriptTouchUp(0);
    // The new press has to wait: this frame reports the end of the old touch, and the next one
    // begins a touch at (40, 5).
    input->ScriptTouchDown(0, {40, 5});
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(0).position, Vec2(40, 5));
}

TEST_F(TouchesTest, TheLeftMouseButtonIsATouchAndMovesTheMouseAxes) {
    // Places the pointer before the button goes down, so the later movement is measured from (200,
    // 100).
    input->ScriptMouseMove({200, 100});
    Frame();
    input->ScriptMouseButton(0, true);
    Frame();
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input->GetMouseButtonDown(0));

    input->ScriptMouseMove({230, 80});
    Frame();
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->GetTouch(0).deltaPosition, Vec2(30, -20));
    // The mouse axes give a tenth of the movement: 30 across reads 3 and -20 reads -2.
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(input->mousePosition(), Vec2(230, 80));

    Frame();  // no movement: the axes fall back to 0
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButton(0));

    input->ScriptMouseButton(0, false);
    // The lifted button still has an entry in this frame, so GetTouch(0) is valid and reports the
    // end.
    Frame();
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input->GetMouseButtonUp(0));
}

TEST_F(TouchesTest, MovingTheMouseWithTheButtonUpMakesNoTouch) {
    input->ScriptMouseMove({10, 10});
    Frame();
    input->ScriptMouseMove({60, 10});
    Frame();
    EXPECT_EQ(input->touchCount(), 0);
    // The axis follows the pointer without a button: from 10 to 60 is 50, which reads as 5.
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 5.0f);
}

}  // namespace
