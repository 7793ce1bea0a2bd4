// PlayerTankBehaviour: the player tank's hit points and damage effects, on the tank body.
//
// OnDamage(amount) takes the amount off MainGameInfo::health, switches the smoke on once the
// hit points are below kSmokeBelowHealth (for the rest of the mission), switches the fire on at
// full size (particle sizes kFireMinSize..kFireMaxSize) and tells the mission controller
// ("GameManager") that the tank was hit. Every frame, unless paused, the fire's particle sizes
// shrink by kFireFadePerSecond, so it dies down within kFireMaxSize / kFireFadePerSecond seconds
// of the last hit. Losing the mission at health below 0 is the mission controller's business,
// not this component's. Each hit also shakes the main camera (Shake, kShakePerDamage per hit
// point).
//
// OnShot fires the patriot missile instead of the gun while the patriot mode is on.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "state/difficulty.h"
#include "platform/render/particle_emitter.h"

class PlayerTankBehaviour : public eng::Behaviour {
public:
    ENG_COMPONENT(PlayerTankBehaviour)
    static void Describe(eng::ClassBuilder<PlayerTankBehaviour>& c) {
        c.Field("smokeParticle", &PlayerTankBehaviour::smokeParticle);
        c.Field("flameParticle", &PlayerTankBehaviour::flameParticle);
        c.Field("patriotMissile", &PlayerTankBehaviour::patriotMissile);
        c.Field("patriotMissilePos", &PlayerTankBehaviour::patriotMissilePos);
        c.Receiver("OnDamage", &PlayerTankBehaviour::OnDamage);
        c.Receiver("OnShot", &PlayerTankBehaviour::OnShot);
    }

    // [SECTION] Constants
    static constexpr float kSmokeBelowHealth = 50;  ///< hit points
    static constexpr float kFireMinSize = 1;     ///< particle size of a fresh fire, units
    static constexpr float kFireMaxSize = 1.5f;
    static constexpr float kFireFadePerSecond = 0.1f;  ///< particle size lost per second
    static constexpr float kShakePerDamage = 0.05f;  ///< camera shake (0..1) per hit point lost

    // [SECTION] Fields
    eng::Ref<eng::GameObject> gameManager;         ///< "GameManager", found on first activation
    eng::Ref<eng::GameObject> smokeParticle;       ///< smoke effect, on below kSmokeBelowHealth hit points
    eng::Ref<eng::GameObject> flameParticle;       ///< fire effect, on with every hit
    eng::Ref<eng::GameObject> patriotMissile;      ///< missile template of the patriot mode
    eng::Ref<eng::GameObject> patriotMissilePos;   ///< where that missile starts
    eng::Ref<eng::ParticleEmitter> flameEmitter;   ///< the emitter of flameParticle

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;

    void OnDamage(float amount);
    void OnShot();

private:
    DifficultyScale difficulty_;  ///< the saved difficulty, read on first activation
};
