// DamageBase: what every damaging thing of the weapons kit has in common: an effect shown when
// it goes off, who launched it, and the integer damage it deals to hit-point components.
//
// Dependencies: platform/core.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {

class DamageBase : public Behaviour {
public:
    template <class C>
    static void Describe(C& c) {
        c.Field("Effect", &DamageBase::Effect);
        c.Field("LifeTimeEffect", &DamageBase::LifeTimeEffect);
        c.Field("Owner", &DamageBase::Owner);
        c.Field("Damage", &DamageBase::damage);
    }

    Ref<GameObject> Effect;      ///< template spawned where it goes off; none: no effect
    float LifeTimeEffect = 3;    ///< seconds before the spawned effect is removed
    Ref<GameObject> Owner;       ///< the launcher: never collides with it, named as the killer
    int32_t damage = 20;         ///< hit points taken from a DamageManager ("Damage" in level data)
};

}  // namespace eng
