/*
 * Subtracts each hit from health with no floor, so health can go negative, and keeps running
 * totals of hits and damage.
 */
#include "tank/test_target.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

void TestTarget::OnDamage(float amount) {
    health -= amount;
    taken += amount;
    ++hits;
    log().Info("TestTarget \"{}\": hit for {:g}, health {:g}", gameObject().Path(), amount, health);
}
