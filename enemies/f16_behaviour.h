// F16Behaviour: the enemy jet, on its root object.
//
// It flies straight along its nose at `speed`. Beyond `limitDistance` of the player
// ("MainPlayer", taken at the jet's height) and flying away from him, it turns back: level,
// facing him, at `fighter_Height`, with a new launch allowed. Within `shootRange` it attacks:
// it dives (nose down by speed × dt × kPitchFactor degrees a frame) until it is within
// kPullUpDistance of him horizontally or below kFloorHeight, then climbs; below kFloorHeight it
// always climbs. Once per pass it starts LaunchMissile: four `bullet_MiniRocket` missiles,
// alternately from the left and the right launch point, 1 s after the start and then every
// kLaunchInterval (times the difficulty's fire period).
// GUI pass: the reticle `rangeTexture` over it while the missile mode is on.
//
// Its death is F16HealthBehaviour's.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"

class F16Behaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(F16Behaviour)
    static void Describe(eng::ClassBuilder<F16Behaviour>& c) {
        c.Field("speed", &F16Behaviour::speed);
        c.Field("leftMissileLanuchPos", &F16Behaviour::leftMissileLanuchPos);
        c.Field("rightMissileLaunchPos", &F16Behaviour::rightMissileLaunchPos);
        c.Field("bullet_MiniRocket", &F16Behaviour::bullet_MiniRocket);
        c.Field("limitDistance", &F16Behaviour::limitDistance);
        c.Field("shootRange", &F16Behaviour::shootRange);
        c.Field("fighter_Height", &F16Behaviour::fighter_Height);
        c.Field("rangeTexture", &F16Behaviour::rangeTexture);
    }

    static constexpr float kPitchFactor = 0.3f;     ///< degrees per unit of speed × dt
    static constexpr float kPullUpDistance = 15;    ///< horizontal units
    static constexpr float kFloorHeight = 40;       ///< world y below which it climbs
    static constexpr float kLaunchInterval = 0.7f;  ///< seconds between the missiles of a pass

    // [SECTION] Fields
    eng::Ref<eng::GameObject> playerPos;            ///< "MainPlayer" (first activation)
    float speed = 20;                               ///< units per second; scales the pitch rates
    eng::Ref<eng::GameObject> leftMissileLanuchPos;
    eng::Ref<eng::GameObject> rightMissileLaunchPos;
    eng::Ref<eng::GameObject> bullet_MiniRocket;    ///< missile template
    float limitDistance = 300;                      ///< units
    float shootRange = 100;                         ///< units
    float fighter_Height = 45;                      ///< cruise height, world y
    std::string rangeTexture = "reticle";
    bool shootRangeReachedFlag = false;
    bool raiseUpFlag = false;
    bool shootFlag = false;

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    void CheckDistance();

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
    eng::Vec3 PlayerAtOwnHeight() const;
    void SetHeight(float y);
    void Pitch(float degrees);
    void AimLaunchers();
    void LaunchFrom(eng::GameObject* point);
    eng::Routine LaunchMissile();
};
