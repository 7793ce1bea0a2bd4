/*
 * Passes one weapon hit on in two forms, first as whole hit points, then as a message.
 */
#include "enemies/hit_receiver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/kits/damage_manager.h"

void HitReceiver::OnDamage(float amount) {
    // Written as a negation so that NaN is dropped too.
    if (!(amount > 0)) return;
    if (auto* hp = gameObject().GetComponent<eng::DamageManager>()) {
        // An amount of 0.1 doubles to 0.2, rounds to 0 and is raised to 1; the cap below keeps the
        // cast within int32_t.
        float points = std::max(1.0f, std::round(amount * hitPointsPerDamage));
        hp->ApplyDamage(static_cast<int32_t>(std::min(points, 1.0e6f)), nullptr);
    }
    if (!gameObject().destroyRequested()) gameObject().SendMessage("Damage", amount);
}
