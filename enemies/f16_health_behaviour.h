// F16HealthBehaviour: the jet's death. Damage(amount) (any amount) starts DeathAction once:
// CoinAward::Jet coins, the wreck `destroyed_F16` at the jet's place, and kRemoveDelay later the
// jet's object is destroyed. HitReceiver on the jet turns the player's hits into Damage.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class F16HealthBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(F16HealthBehaviour)
    static void Describe(eng::ClassBuilder<F16HealthBehaviour>& c) {
        c.Field("destroyed_F16", &F16HealthBehaviour::destroyed_F16);
        c.Receiver("Damage", &F16HealthBehaviour::Damage);
    }

    static constexpr float kRemoveDelay = 0.1f;  ///< seconds from the hit to the jet's removal

    eng::Ref<eng::GameObject> destroyed_F16;  ///< wreck template

    void Damage(float amount);
    bool dying() const { return dying_; }

private:
    eng::Routine DeathAction();
    bool dying_ = false;
};
