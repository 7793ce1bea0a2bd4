// AimAssist: pulls the player's aim gently toward the enemy nearest the crosshair, for touch
// screens, where a finger covers what it aims at.
//
// The saved "AimAssist" (state/difficulty.h) chooses off, low or high; unchosen it is off for
// keyboard and mouse and low once a finger has touched the screen. Every frame the level in
// force is written to MainGameInfo::autoAim, so the mission controller's clear of that flag on
// its first activation lasts a frame at most. While it is set and play runs, the enemy (tagged
// "EnemyTank", "RPG", "Bunker" or "Aircraft", within `range`) whose direction is closest to the
// crosshair ray, and inside the level's cone, turns the orbit camera (and so the crosshair the
// turret follows) a share of the way per second, never faster than the level's limit and never
// past the target.
//
//   {"type": "AimAssist", "orbitCamera": "Main Camera#CameraMove"}
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "state/difficulty.h"
#include "tank/camera_move.h"

class AimAssist : public eng::Behaviour {
public:
    ENG_COMPONENT(AimAssist)
    static void Describe(eng::ClassBuilder<AimAssist>& c) {
        c.Field("orbitCamera", &AimAssist::orbitCamera);
        c.Field("range", &AimAssist::range);
    }

    /// How hard one level pulls.
    struct Pull {
        float cone;       ///< degrees around the crosshair ray in which an enemy is pulled toward
        float share;      ///< share of the remaining angle closed per second
        float maxSpeed;   ///< degrees per second at most
    };
    static constexpr Pull kLow{5, 1.5f, 6};
    static constexpr Pull kHigh{9, 3.0f, 14};
    static constexpr float kAimHeight = 0.8f;  ///< metres above an enemy's origin aimed at

    eng::Ref<CameraMove> orbitCamera;  ///< the camera the crosshair rides on
    float range = 300;                 ///< metres; farther enemies are not pulled toward

    void OnUpdate() override;

    /// The camera turn of one frame (yaw, pitch in degrees, positive pitch looks up) for an
    /// enemy `error` degrees off the crosshair (yaw right, pitch up): nothing outside the cone,
    /// else a share of the error, at most `maxSpeed` × dt and never more than the error.
    static eng::Vec2 Step(eng::Vec2 error, const Pull& pull, float dt);

private:
    std::vector<eng::GameObject*> found_;  // reused every frame
};
