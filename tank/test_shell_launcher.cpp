/*
 * OnStart schedules Fire by name, and Fire counts its shots in fired_ until it cancels its own
 * schedule.
 */
#include "tank/test_shell_launcher.h"

#include "platform/core/engine.h"
#include "state/protocol.h"

void TestShellLauncher::OnStart() {
    if (count > 0) InvokeRepeating("Fire", delay, interval);
}

void TestShellLauncher::Fire() {
    // The schedule ends one call after the last shot: with count 1 the first call fires and the
    // second only cancels.
    if (fired_ >= count) {
        CancelInvoke("Fire");
        return;
    }
    ++fired_;
    if (!shell) {
        log().Error("TestShellLauncher on \"{}\": no shell template", gameObject().Path());
        CancelInvoke("Fire");
        return;
    }
    eng::Vec3 from = transform().position();
    eng::GameObject* s = engine().Instantiate(shell.get(), from, eng::LookRotation(aimAt - from));
    // Without the message the shell keeps the isPlayerShell value of its template.
    if (sendFlag) s->SendMessage(Messages::SetFlag, playerShell);
    log().Info("TestShellLauncher \"{}\": fired {} at ({:.1f}, {:.1f}, {:.1f})", gameObject().Path(),
               !sendFlag ? "an unflagged shell" : playerShell ? "a player shell" : "an enemy shell", aimAt.x, aimAt.y,
               aimAt.z);
}
