/*
 * Forwards each damage amount unchanged to body, if one is set.
 */
#include "tank/damage_upwards.h"

#include "state/protocol.h"

void DamageUpwards::OnDamage(float amount) {
    if (body) body->SendMessage(Messages::OnDamage, amount);
}
