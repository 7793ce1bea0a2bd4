// AITankHeadyBehaviour: an enemy tank's turret, the object "Body/Head" below the tank's root.
//
// Every frame, unless its type is Patrol, it aims at the player (the object tagged "Player")
// plus a random error `offset` of up to `randomOffset` on each horizontal axis: the barrel
// `canon` pitches about its local x axis, its wanted angle from the turret's up axis clamped
// to kPitchMin..kPitchMax, and the turret yaws about its local y axis towards the horizontal direction
// that the auxiliary `gyro` (on the turret's up axis through `gyroBase`, at the target's
// height) looks along. Both turn by a share of what is left each frame; an aim counts as
// reached when what is left fits within one frame's step.
//
// Once `shotPeroid` seconds have passed since the last shot and both aims are reached, it
// fires when its type allows: Idle at a player closer than `shotRange` whom a ray from the
// muzzle reaches without meeting the terrain first, Guarder at a player in such a line of
// sight at any range, Aggressive always. A shot spawns `shotFlame` and `tankShell` at
// `canonSP`, marks the shell as an enemy's (SetFlag(false)) and draws a new aim error.
//
// OnDamage (any argument) makes it a Guarder for good.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"
#include "state/main_game_info.h"

class AITankHeadyBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(AITankHeadyBehaviour)
    static void Describe(eng::ClassBuilder<AITankHeadyBehaviour>& c) {
        c.Field("shotTimeCounter", &AITankHeadyBehaviour::shotTimeCounter);
        c.Field("shotRange", &AITankHeadyBehaviour::shotRange);
        c.Field("rotInterpolation", &AITankHeadyBehaviour::rotInterpolation);
        c.Field("shotPeroid", &AITankHeadyBehaviour::shotPeroid);
        c.Field("randomOffset", &AITankHeadyBehaviour::randomOffset);
        c.Field("canonSP", &AITankHeadyBehaviour::canonSP);
        c.Field("canon", &AITankHeadyBehaviour::canon);
        c.Field("currentType", &AITankHeadyBehaviour::currentType);
        c.Field("gyroBase", &AITankHeadyBehaviour::gyroBase);
        c.Field("h_Gyro", &AITankHeadyBehaviour::h_Gyro);
        c.Field("gyro", &AITankHeadyBehaviour::gyro);
        c.Field("shotFlame", &AITankHeadyBehaviour::shotFlame);
        c.Field("tankShell", &AITankHeadyBehaviour::tankShell);
        c.Receiver("OnDamage", &AITankHeadyBehaviour::OnDamage);
    }

    // [SECTION] Constants
    static constexpr float kPitchMin = 70;  ///< degrees from the turret's up axis
    static constexpr float kPitchMax = 100;
    static constexpr float kPitchStepFactor = 0.5f;

    // [SECTION] Fields
    bool h_Aimed = false;                   ///< the heading is within one step of the aim point
    bool v_Aimed = false;                   ///< the barrel's elevation is within one step of it
    float shotTimeCounter = 0;              ///< seconds since the last shot
    eng::Ref<eng::GameObject> mainPlayer;   ///< the object tagged "Player" (first activation)
    eng::Vec3 target{0};                    ///< aim point of this frame
    eng::Vec3 offset{0};                    ///< aim error added to the player's position
    float shotRange = 40;                   ///< firing range of an Idle turret, units
    float rotInterpolation = 10;            ///< turning factor, 1/s
    float shotPeroid = 5;                   ///< least seconds between shots
    float randomOffset = 2;                 ///< bound of the aim error on x and z, units
    eng::Ref<eng::GameObject> canonSP;      ///< muzzle: where shots appear, origin of sight rays
    eng::Ref<eng::GameObject> canon;        ///< barrel, pitched about its local x axis
    GlobalInfo::AIType currentType = GlobalInfo::AIType::Idle;  ///< firing rule; Guarder after a hit
    eng::Ref<eng::GameObject> gyroBase;     ///< pivot of the heading construction
    eng::Ref<eng::GameObject> h_Gyro;       ///< given the horizontal aim direction each frame
    eng::Ref<eng::GameObject> gyro;         ///< builds the horizontal aim direction
    eng::Ref<eng::GameObject> shotFlame;    ///< muzzle-flash template
    eng::Ref<eng::GameObject> tankShell;    ///< enemy shell template

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;

    /// A hit on the tank: guard from now on.
    void OnDamage() { currentType = GlobalInfo::AIType::Guarder; }

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
    bool Ready();
    void DrawOffset();
    void AimBarrel(eng::Vec3 up, float dt);
    void AimHeading(eng::Vec3 up, float dt);
    bool FiringRuleAllows();
    /// True when a ray from the muzzle towards the player, `length` long, meets something that is not terrain.
    bool SightToPlayer(eng::Vec3 direction, float length);
    void Fire();

    bool reportedMissingParts_ = false;
};
