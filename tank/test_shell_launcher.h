// TestShellLauncher: fires shells on a timetable, for test scenes. After `delay` seconds it
// spawns `shell` at its own position, aimed at `aimAt`, and sends it SetFlag(playerShell)
// unless `sendFlag` is off; then again every `interval` seconds, `count` shots in all.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class TestShellLauncher : public eng::Behaviour {
public:
    ENG_COMPONENT(TestShellLauncher)
    static void Describe(eng::ClassBuilder<TestShellLauncher>& c) {
        c.Field("shell", &TestShellLauncher::shell);
        c.Field("aimAt", &TestShellLauncher::aimAt);
        c.Field("delay", &TestShellLauncher::delay);
        c.Field("interval", &TestShellLauncher::interval);
        c.Field("count", &TestShellLauncher::count);
        c.Field("playerShell", &TestShellLauncher::playerShell);
        c.Field("sendFlag", &TestShellLauncher::sendFlag);
        c.Receiver("Fire", &TestShellLauncher::Fire);
    }
    eng::Ref<eng::GameObject> shell;  ///< template of the shell
    eng::Vec3 aimAt{0};               ///< world point the shells fly at
    float delay = 1;                  ///< seconds before the first shot
    float interval = 1;               ///< seconds between shots
    int32_t count = 1;
    bool playerShell = true;
    bool sendFlag = true;

    void OnStart() override;
    void Fire();

private:
    int32_t fired_ = 0;
};
