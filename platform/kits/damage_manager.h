// DamageManager: the weapons kit's hit points.
//
// ApplyDamage(damage, killer) plays one of `HitSound` (chosen at random) at the object, takes
// the damage off `HP` and lets `smokeTrail`'s particle emitter emit. At 0 HP or less it calls
// the object's FlightOnDead::OnDead(killer) and then Dead(): the `deathEffect` (when `Effect`
// is set, as the level data marks it; it takes over the object's velocity when both have rigid bodies), the reward of
// `reward` coins added to the saved integer `rewardKey`, and the object's destruction. A dead
// object ignores further damage, so a blast that reaches several of its colliders pays once.
//
// The defaults of `reward` and `rewardKey` are those of the tank game the kit ships with.
//
// Dependencies: platform/core, platform/physics, platform/render, platform/audio, platform/prefs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace eng {

class DamageManager : public Behaviour {
public:
    ENG_COMPONENT(DamageManager)
    static void Describe(ClassBuilder<DamageManager>& c) {
        c.Field("HitSound", &DamageManager::HitSound);
        c.Field("Effect", &DamageManager::Effect);
        c.Field("smokeTrail", &DamageManager::smokeTrail);
        c.Field("deathEffect", &DamageManager::deathEffect);
        c.Field("HP", &DamageManager::HP);
        c.Field("rewardKey", &DamageManager::rewardKey);
        c.Field("reward", &DamageManager::reward);
        c.Receiver("ApplyDamage", &DamageManager::ApplyDamageByMessage);
        c.Receiver("Dead", &DamageManager::Dead);
    }

    std::vector<std::string> HitSound;  ///< audio clip names; one is played per hit
    Ref<GameObject> Effect;             ///< when set, `deathEffect` is spawned on death
    Ref<GameObject> smokeTrail;         ///< object with a particle emitter that emits from the first hit
    Ref<GameObject> deathEffect;        ///< template spawned on death
    int32_t HP = 100;                   ///< hit points
    std::string rewardKey = "Coins";    ///< saved integer the reward is added to
    int32_t reward = 150;               ///< coins paid on death

    void ApplyDamage(int32_t damage, GameObject* killer);
    void Dead();

    bool dead() const { return HP <= 0; }

private:
    void ApplyDamageByMessage(int32_t damage) { ApplyDamage(damage, nullptr); }
    void PayReward();
};

}  // namespace eng
