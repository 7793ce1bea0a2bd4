/*
 * Releases a kinematic building to physics when the player enters its trigger; without a rigid
 * body an entry is only logged.
 */
#include "world/building_fall.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "state/protocol.h"

void BuildingFall::OnTriggerEnter(const eng::TriggerInfo& trigger) {
    // Logged before the tag check, so every entry counts.
    log().Info("Player");
    if (!trigger.other || !trigger.other->CompareTag(Tags::Player)) return;
    if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) {
        body->SetKinematic(false);
        body->WakeUp();
    }
}
