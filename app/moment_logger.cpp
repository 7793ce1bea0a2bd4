/*
 * Logs the engine callbacks it overrides through one helper, with the per-frame ones limited to
 * early frames. On start it also sets off a delayed call, a routine and an optional spawn, so
 * their timing shows among the callbacks.
 */
#include "app/moment_logger.h"

#include "platform/core/engine.h"

// Compares the engine's frame count, not this object's age: a logger created later than that
// writes no per-frame lines.
bool MomentLogger::ShouldLog() const { return time().frameCount < framesToLog; }

void MomentLogger::Line(const char* moment) const {
    log().Info("moment: {} {} (frame {})", label, moment, time().frameCount);
}

void MomentLogger::OnCreate() { Line("create"); }
void MomentLogger::OnEnable() { Line("enable"); }

void MomentLogger::OnStart() {
    Line("start");
    // The string matches the receiver name registered in Describe; rename both together.
    Invoke("Scheduled", 0.05f);
    StartRoutine(Sequence());
    if (spawn) {
        eng::GameObject* copy = engine().Instantiate(spawn.get(), transform().position(), eng::QuatIdentity());
        log().Info("moment: {} spawned \"{}\"", label, copy->name());
        engine().Destroy(copy, 1.0f);
    }
}

void MomentLogger::OnFixedUpdate() {
    // One frame can run several fixed steps, so they have a counter of their own: with framesToLog
    // 2, five steps in the first frame give two lines.
    if (ShouldLog() && fixedLogged_++ < framesToLog) Line("fixed step");
}

void MomentLogger::OnUpdate() {
    if (ShouldLog()) Line("frame");
}

void MomentLogger::OnLateUpdate() {
    if (ShouldLog()) Line("late frame");
}

void MomentLogger::OnGui() {
    if (ShouldLog()) Line("gui");
}

void MomentLogger::OnDisable() { Line("disable"); }
void MomentLogger::OnDestroy() { Line("destroy"); }
void MomentLogger::Scheduled() { Line("scheduled call"); }

eng::Routine MomentLogger::Sequence() {
    Line("routine begins");
    co_await eng::NextFrame();
    Line("routine after one frame");
    co_await eng::EndOfFrame();
    Line("routine at end of frame");
    co_await eng::WaitSeconds(0.5);
    Line("routine after 0.5 s");
}
