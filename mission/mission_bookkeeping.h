// Mission bookkeeping: small components that do their work once, on first activation.
//   MissionStatus     shows `warzone` when the saved "MissionStatus" is 0 and `leapord` when it
//                     is 1 (hiding the other); any other value changes nothing.
//   MissionUnlocking  shows `ButtonLeopardLock` exactly when the saved "Mission2" is 1.
//   Reward            pays 3000 coins on its first activation.
//   EnemySpawn        brings kPicks random picks of its pool of kPool `Tanks` to life; a pick never
//                     repeats the one before, and the first is never entry 0.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

class MissionStatus : public eng::Behaviour {
public:
    ENG_COMPONENT(MissionStatus)
    static void Describe(eng::ClassBuilder<MissionStatus>& c) {
        c.Field("warzone", &MissionStatus::warzone);
        c.Field("leapord", &MissionStatus::leapord);
    }
    eng::Ref<eng::GameObject> warzone;  ///< shown for "MissionStatus" 0
    eng::Ref<eng::GameObject> leapord;  ///< shown for "MissionStatus" 1
    void OnStart() override;
};

class MissionUnlocking : public eng::Behaviour {
public:
    ENG_COMPONENT(MissionUnlocking)
    static void Describe(eng::ClassBuilder<MissionUnlocking>& c) {
        c.Field("ButtonLeopard", &MissionUnlocking::ButtonLeopard);
        c.Field("ButtonLeopardLock", &MissionUnlocking::ButtonLeopardLock);
    }
    eng::Ref<eng::GameObject> ButtonLeopard;      ///< the entry under the lock; left alone
    eng::Ref<eng::GameObject> ButtonLeopardLock;  ///< shown when "Mission2" is 1
    void OnStart() override;
};

class Reward : public eng::Behaviour {
public:
    ENG_COMPONENT(Reward)
    void OnStart() override;
};

class EnemySpawn : public eng::Behaviour {
public:
    ENG_COMPONENT(EnemySpawn)
    static void Describe(eng::ClassBuilder<EnemySpawn>& c) {
        c.Field("Tanks", &EnemySpawn::Tanks);
        c.Receiver("spawnRandom", &EnemySpawn::spawnRandom);
    }
    static constexpr int kPool = 15;   ///< entries drawn from
    static constexpr int kPicks = 10;

    std::vector<eng::Ref<eng::GameObject>> Tanks;  ///< pool of inactive tanks, at least kPool
    std::array<int32_t, kPicks> picks{};           ///< the entries drawn by the last spawnRandom, in order

    void OnStart() override { spawnRandom(); }
    void spawnRandom();
};
