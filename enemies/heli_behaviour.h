// HeliBehaviour: the enemy helicopter, on its root object.
//
// It spins `propeller` (about its y axis) and `backPropeller` (about its x axis) at kRotorRate
// and flies a loop of `wayPoints` at its own height and `speed`, turning kPatrolTurnRate while
// it is more than kPatrolAlign off the next one. Within kWaypointReached of a waypoint it takes
// the next one and makes an attack run: it turns in place at kAttackTurnRate while the player
// ("MainPlayer") is more than kAttackAlign off its nose, otherwise flies at him, and once the
// horizontal distance is below kSalvoRange fires a salvo (ShootBehaviour): kSalvoSize
// `heliMissile` rockets from `left_Shooot_Pos`, kSalvoInterval apart, each aimed within
// kAimSpread of the player; after the last it goes back to patrolling.
// GUI pass: the reticle `rangeTexture` over it while the missile mode is on.
//
// It has no hit points of its own: the level data gives it a DamageManager.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"

class HeliBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(HeliBehaviour)
    static void Describe(eng::ClassBuilder<HeliBehaviour>& c) {
        c.Field("currentIndex", &HeliBehaviour::currentIndex);
        c.Field("fightActionFlag", &HeliBehaviour::fightActionFlag);
        c.Field("rangeTexture", &HeliBehaviour::rangeTexture);
        c.Field("propeller", &HeliBehaviour::propeller);
        c.Field("backPropeller", &HeliBehaviour::backPropeller);
        c.Field("left_Shooot_Pos", &HeliBehaviour::left_Shooot_Pos);
        c.Field("speed", &HeliBehaviour::speed);
        c.Field("wayPoints", &HeliBehaviour::wayPoints);
        c.Field("heliMissile", &HeliBehaviour::heliMissile);
    }

    static constexpr float kRotorRate = 25;          ///< radians per second
    static constexpr float kAttackAlign = 3;         ///< degrees
    static constexpr float kAttackTurnRate = 40;     ///< degrees per second
    static constexpr float kPatrolAlign = 5;
    static constexpr float kPatrolTurnRate = 30;
    static constexpr float kWaypointReached = 15;    ///< units
    static constexpr float kSalvoRange = 40;         ///< horizontal units
    static constexpr int kSalvoSize = 6;
    static constexpr float kSalvoInterval = 0.2f;    ///< seconds
    static constexpr float kAimSpread = 2;           ///< units on x and z

    // [SECTION] Fields
    eng::Vec3 currentTarget{0};             ///< the waypoint flown to, at the helicopter's height
    int32_t currentIndex = 0;               ///< random 0 or 1 on first activation
    bool fightActionFlag = false;           ///< attack run
    bool shotFlag = false;                  ///< a salvo has been started in this run
    std::string rangeTexture = "reticle";   ///< target reticle
    eng::Ref<eng::GameObject> propeller;    ///< main rotor
    eng::Ref<eng::GameObject> backPropeller;  ///< tail rotor
    eng::Ref<eng::GameObject> playerPos;    ///< "MainPlayer" (first activation)
    eng::Ref<eng::GameObject> left_Shooot_Pos;  ///< launch point of every rocket
    float speed = 0;                        ///< units per second
    std::vector<eng::Ref<eng::GameObject>> wayPoints;  ///< the patrol loop, at least two
    eng::Ref<eng::GameObject> heliMissile;  ///< rocket template

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    /// A point within kAimSpread times the difficulty's aim error (x and z) of the player.
    eng::Vec3 CalcRandomPos();

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
    void AttackRun(float dt);
    void Patrol(float dt);
    eng::Vec3 WaypointAtOwnHeight(int32_t index) const;
    void TurnToward(eng::Vec3 direction, float degrees);
    eng::Routine ShootBehaviour();
};
