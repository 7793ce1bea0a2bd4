/*
 * Tests routines that wait, calls scheduled by name, and the engine's clock. A component logs each
 * step with its frame number, and the tests advance time in ticks of 0.02 s, so every expected
 * number can be counted by hand. The fixture spends frame 0 on starting the component; whatever a
 * test begins is therefore first served in frame 1. Waits and scheduled calls share game time but
 * differ in what ends them.
 */
#include <gtest/gtest.h>

#include "tests/core/probe.h"

namespace {

struct Sequencer : eng::Behaviour {
    // Later is registered as a receiver because Invoke names it by string.
    ENG_COMPONENT(Sequencer)
    static void Describe(eng::ClassBuilder<Sequencer>& c) { c.Receiver("Later", &Sequencer::Later); }
    std::vector<std::string> log;
    void Later() { log.push_back("later@" + std::to_string(time().frameCount)); }

    eng::Routine Waits(double seconds) {
        log.push_back("begin");
        co_await eng::WaitSeconds(seconds);
        log.push_back("waited@" + std::to_string(time().frameCount));
    }
    // Passes through each kind of frame wait in turn and logs the frame in which it continues.
    eng::Routine Frames() {
        log.push_back("f0@" + std::to_string(time().frameCount));
        co_await eng::NextFrame();
        log.push_back("f1@" + std::to_string(time().frameCount));
        co_await eng::EndOfFrame();
        log.push_back("eof@" + std::to_string(time().frameCount));
        co_await eng::NextFixedStep();
        log.push_back("fixed@" + std::to_string(time().frameCount));
    }
    eng::Routine Child() {
        log.push_back("child begins");
        co_await eng::NextFrame();
        log.push_back("child ends");
    }
    eng::Routine Parent() {
        co_await Child();
        log.push_back("parent resumes");
    }
};

// Every test gets a fresh fixture with its own engine. The engine owns the component, so the raw
// pointer is valid only until the object is destroyed.
struct RoutineFixture : ::testing::Test {
    eng::Engine e;
    Sequencer* s = nullptr;
    void SetUp() override {
        s = e.CreateObject("S")->AddComponent<Sequencer>();
        e.Tick(0.02f);  // frame 0
    }
    void Run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) e.Tick(dt);
    }
};

TEST_F(RoutineFixture, WaitsCountGameTimeAndFreezeAtTimeScaleZero) {
    s->StartRoutine(s->Waits(0.1));
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin"})) << "runs at once up to the first wait";
    e.time().timeScale = 0;
    Run(50);
    EXPECT_EQ(s->log.size(), 1u) << "time scale 0 stops game-time waits";
    e.time().timeScale = 1;
    // The frozen frames were 1 to 50. Four more bring the wait to 0.08 s, and the fifth, frame 55,
    // reaches 0.1 s.
    Run(4);
    EXPECT_EQ(s->log.size(), 1u);
    Run(1);
    EXPECT_EQ(s->log.back(), "waited@55");
}

TEST_F(RoutineFixture, ScheduledCallsFreezeAtTimeScaleZeroAndRepeat) {
    s->Invoke("Later", 0.05f);
    EXPECT_TRUE(s->IsInvoking("Later"));
    e.time().timeScale = 0;
    Run(20);
    EXPECT_TRUE(s->log.empty());
    e.time().timeScale = 1;
    // Frames 21 to 23 add up to 0.06 s, the first total past the delay of 0.05 s.
    Run(3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"later@23"}));
    EXPECT_FALSE(s->IsInvoking("Later"));

    s->log.clear();
    // Calls fall due at 0.02, 0.06 and 0.10 s, so five frames see three. Without the cancel, the
    // next five would add those at 0.14 and 0.18 s.
    s->InvokeRepeating("Later", 0.02f, 0.04f);
    Run(5);
    EXPECT_EQ(s->log.size(), 3u);
    s->CancelInvoke("Later");
    Run(5);
    EXPECT_EQ(s->log.size(), 3u);
}

TEST_F(RoutineFixture, FrameWaitsFollowTheFrameOrder) {
    s->StartRoutine(s->Frames());
    Run(2);
    // The fixed steps of frame 1 are over by the time its end is reached, so the last wait
    // continues in frame 2.
    EXPECT_EQ(s->log, (std::vector<std::string>{"f0@1", "f1@1", "eof@1", "fixed@2"}));
}

TEST_F(RoutineFixture, AwaitedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    s->StartRoutine(s->Parent());
    EXPECT_EQ(s->log, (std::vector<std::string>{"child begins"}));
    Run(1);
    EXPECT_EQ(s->log, (std::vector<std::string>{"child begins", "child ends", "parent resumes"}));
}

TEST_F(RoutineFixture, DeactivationEndsRoutinesButNotScheduledCalls) {
    s->StartRoutine(s->Waits(0.04));
    s->Invoke("Later", 0.04f);
    s->gameObject().SetActive(false);
    Run(5);
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin", "later@2"}))
        << "the routine ended with the deactivation; the scheduled call still ran";
    s->gameObject().SetActive(true);
    Run(5);
    EXPECT_EQ(s->log.size(), 2u) << "reactivation does not bring the routine back";
}

TEST_F(RoutineFixture, DisablingTheComponentKeepsItsRoutines) {
    s->StartRoutine(s->Waits(0.04));
    s->SetEnabled(false);
    Run(3);
    // Two frames of 0.02 s complete the wait although the component is off; only deactivating its
    // object would have ended it.
    EXPECT_EQ(s->log.back(), "waited@2");
}

TEST_F(RoutineFixture, DestructionEndsRoutinesAndScheduledCalls) {
    s->StartRoutine(s->Waits(0.04));
    s->Invoke("Later", 0.04f);
    // The object goes at the end of frame 1, while both waits fall due in frame 2.
    e.Destroy(&s->gameObject());
    Run(5);  // would crash or log into a freed component if anything survived
    EXPECT_TRUE(e.roots().empty());
}

TEST(Time, FrameTimeIsScaledAndClampedAndFixedStepsFollowGameTime) {
    eng::Engine e;
    JournalScope scope;
    e.CreateObject("A")->AddComponent<Probe>();
    e.Tick(0.0f);
    // At 0.02 s a step, 1/3 s holds 16.67 steps, and only the 16 whole ones run.
    e.Tick(1.0f);  // a stall counts as at most a third of a second
    EXPECT_NEAR(e.time().deltaTime, 1.0f / 3.0f, 1e-6);
    int fixed = 0;
    for (auto& l : scope.journal.lines) fixed += l == "p:fixed";
    EXPECT_EQ(fixed, 16) << "1/3 s of game time is 16 fixed steps of 0.02 s";
    // The scale applies to deltaTime alone: 0.1 s becomes 0.05 s of game time, and the unscaled
    // value stays at 0.1 s.
    e.time().timeScale = 0.5f;
    e.Tick(0.1f);
    EXPECT_NEAR(e.time().deltaTime, 0.05f, 1e-6);
    EXPECT_NEAR(e.time().unscaledDeltaTime, 0.1f, 1e-6);
}

}  // namespace
