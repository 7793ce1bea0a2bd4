/*
 * Both components work through a routine: OnStart starts it, it waits without blocking the frame,
 * then destroys the whole game object.
 */
#include "world/auto_destruct.h"

#include "platform/core/engine.h"

void AutoDestruct::OnStart() { StartRoutine(SelfDestroy()); }

eng::Routine AutoDestruct::SelfDestroy() {
    co_await eng::WaitSeconds(lifeCycle);
    engine().Destroy(&gameObject());
}

void DestroyObjects::OnStart() { StartRoutine(Disable()); }

eng::Routine DestroyObjects::Disable() {
    co_await eng::WaitSeconds(kDelay);
    engine().Destroy(&gameObject());
}
