#include "enemies/f16_health_behaviour.h"

#include "enemies/enemy_support.h"
#include "platform/core/engine.h"
#include "state/protocol.h"

void F16HealthBehaviour::Damage(float amount) {
    (void)amount;
    // One death per jet: a second hit in the kRemoveDelay before removal would pay and leave a wreck again.
    if (dying_) return;
    dying_ = true;
    StartRoutine(DeathAction());
}

eng::Routine F16HealthBehaviour::DeathAction() {
    enemy_support::PayCoins(engine(), CoinAward::Jet);
    if (destroyed_F16) engine().Instantiate(destroyed_F16.get(), transform().position(), eng::QuatIdentity());
    co_await eng::WaitSeconds(kRemoveDelay);
    engine().Destroy(&gameObject());
}
