#include "enemies/ai_destroyed_turret.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

void AIDestroyedTurret::OnStart() {
    auto* body = gameObject().GetComponent<eng::Rigidbody>();
    if (!body) {
        log().Error("AIDestroyedTurret on {}: no Rigidbody to kick", gameObject().Path());
        return;
    }
    // A force given between physics steps acts on the next step only.
    body->AddForceAtPosition(eng::kVecUp * kKick, transform().position(), eng::ForceMode::Force);
}
