/*
 * Logs its label and position on start and schedules the removal of its own object.
 */
#include "tank/test_blast_effect.h"

#include "platform/core/engine.h"

void TestBlastEffect::OnStart() {
    eng::Vec3 p = transform().position();
    log().Info("TestBlastEffect: {} at ({:.1f}, {:.1f}, {:.1f})", label, p.x, p.y, p.z);
    engine().Destroy(&gameObject(), lifetime);
}
