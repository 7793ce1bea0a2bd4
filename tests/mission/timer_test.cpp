/*
 * Covers the clock text by itself and then a running Timer that writes it to a label. The clock
 * follows scaled game time, so it stops at time scale 0 and resumes where it stood.
 */
#include "mission/timer.h"
#include "tests/mission/hud_fixture.h"

namespace {

TEST(TimerFormat, MinutesSecondsAndHundredthsWithTwoDigitsAtLeast) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 83.456 is 1 min, 23 s and 45 hundredths, and 59.999 stays at
    // 59 : 99 instead of rolling over to a minute.
    const Case cases[] = {{0, "00 : 00 : 00"},      {59.999f, "00 : 59 : 99"}, {60, "01 : 00 : 00"},
                          {83.456f, "01 : 23 : 45"}, {6000, "100 : 00 : 00"}, {3599.5f, "59 : 59 : 50"}};
    for (const Case& c : cases) EXPECT_EQ(Timer::Format(c.seconds), c.text) << c.seconds;
}

class TimerTest : public HudFixture {
protected:
    TimerTest() {
        label = MakeLabel("Clock");
        timer = engine.CreateObject("Timer")->AddComponent<Timer>();
        timer->timerLabel = label;
        // This frame's own 0.25 s is not counted, so the tests begin at zero.
        engine.Tick(0.25f);  // the first frame starts the clock
    }
    eng::Label* label = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, CountsGameTimeFromItsFirstActivation) {
    EXPECT_EQ(label->text, "00 : 00 : 00");
    Run(59.75);
    // Brings the total to 59.999 s, just short of the minute that the next 0.001 s completes.
    engine.Tick(0.249f);
    EXPECT_EQ(label->text, "00 : 59 : 99");
    engine.Tick(0.001f);
    EXPECT_EQ(label->text, "01 : 00 : 00");
}

TEST_F(TimerTest, ShowsHundredsOfMinutes) {
    Run(6000);
    EXPECT_EQ(label->text, "100 : 00 : 00");
}

TEST_F(TimerTest, StandsStillWhileTheGameIsFrozen) {
    Run(10);
    engine.time().timeScale = 0;
    Run(30);
    EXPECT_EQ(label->text, "00 : 10 : 00");
    engine.time().timeScale = 1;
    Run(1);
    EXPECT_EQ(label->text, "00 : 11 : 00");
}

}  // namespace
