/*
 * Turns OnDamage messages into a drop of the shared MainGameInfo::health plus smoke, fire, a note
 * to the mission controller and a camera shake. OnStart looks up the emitter, the controller and
 * the difficulty that the later messages rely on. OnDamage sets the fire to full size and OnUpdate
 * wears it down again frame by frame, so a new hit simply restarts the fade.
 */
#include "tank/player_tank_behaviour.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "state/main_game_info.h"
#include "state/protocol.h"
#include "state/saved_store.h"

using GlobalInfo::MainGameInfo;

void PlayerTankBehaviour::OnStart() {
    // The fire object usually starts switched off, so its emitter is looked for among inactive ones too.
    if (flameParticle) flameEmitter = flameParticle->GetComponentInChildren<eng::ParticleEmitter>(true);
    if (!flameEmitter)
        log().Error("PlayerTankBehaviour on {}: flameParticle has no ParticleEmitter; hits show no fire",
                    gameObject().Path());
    gameManager = engine().Find(ObjectNames::GameManager);
    difficulty_ = CurrentDifficulty(engine());
}

void PlayerTankBehaviour::OnUpdate() {
    if (MainGameInfo::pauseFlag || !flameEmitter) return;
    // The clamp stops the sizes at 0 once the fire has faded, and caps an emitter whose own sizes
    // start above the constants.
    const float fade = kFireFadePerSecond * time().deltaTime;
    flameEmitter->minSize = std::clamp(flameEmitter->minSize - fade, 0.0f, kFireMinSize);
    flameEmitter->maxSize = std::clamp(flameEmitter->maxSize - fade, 0.0f, kFireMaxSize);
}

void PlayerTankBehaviour::OnDamage(float amount) {
    MainGameInfo::health -= amount * difficulty_.damage;  // every enemy weapon lands here
    if (MainGameInfo::health < kSmokeBelowHealth && smokeParticle) smokeParticle->SetActive(true);
    if (flameParticle) flameParticle->SetActive(true);
    if (flameEmitter) {
        flameEmitter->minSize = kFireMinSize;
        flameEmitter->maxSize = kFireMaxSize;
    }
    if (gameManager) gameManager->SendMessage(Messages::OnDamage);
    // The shake takes the raw amount, unscaled by difficulty: a hit of 5 shakes by 0.25 on every
    // setting.
    if (eng::Camera* view = eng::Camera::main(engine()))
        view->gameObject().SendMessage(Messages::Shake, amount * kShakePerDamage);
}

void PlayerTankBehaviour::OnShot() {
    if (!MainGameInfo::patriotFlag || !patriotMissile || !patriotMissilePos) return;
    const eng::Transform& at = patriotMissilePos->transform();
    engine().Instantiate(patriotMissile.get(), at.position(), at.rotation());
}
