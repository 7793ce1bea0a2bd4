/*
 * Takes hits off an object's hit points and carries out its death once they run out. A hit passes
 * through sound, subtraction and smoke, and the one that brings the points to zero goes on to the
 * hook, the death effect, the reward and the destruction. Dead can also arrive as a message with
 * no hit before it.
 */
#include "platform/kits/damage_manager.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/kits/flight_on_dead.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_module.h"
#include "platform/render/particle_emitter.h"

namespace eng {

void DamageManager::ApplyDamage(int32_t damage, GameObject* killer) {
    if (HP <= 0) return;
    if (!HitSound.empty()) {
        const std::string& clip = HitSound[static_cast<size_t>(engine().RandomRange(0, static_cast<int>(HitSound.size())))];
        Audio::PlayClipAtPoint(engine(), clip, transform().position());
    }
    HP -= damage;
    if (smokeTrail)
        if (auto* emitter = smokeTrail->GetComponentInChildren<ParticleEmitter>(true)) {
            smokeTrail->SetActive(true);
            emitter->emit = true;
        }
    if (HP > 0) return;
    if (auto* hook = gameObject().GetComponent<FlightOnDead>()) hook->OnDead(killer);
    Dead();
}

void DamageManager::Dead() {
    // A Dead sent by message leaves HP untouched, so only this check stops a second effect and a
    // second reward.
    if (gameObject().destroyRequested()) return;
    if (Effect && deathEffect) {
        GameObject* copy = engine().Instantiate(deathEffect.get(), transform().position(), transform().rotation());
        Rigidbody* own = gameObject().GetComponent<Rigidbody>();
        Rigidbody* theirs = copy ? copy->GetComponent<Rigidbody>() : nullptr;
        if (own && theirs) theirs->SetVelocity(own->velocity());
    }
    PayReward();
    engine().Destroy(&gameObject());
}

void DamageManager::PayReward() {
    auto* prefs = engine().Get<PrefsModule>();
    if (!prefs || rewardKey.empty()) return;
    PreferencesStore& store = prefs->store();
    // Summed in 64 bits so it can't overflow: 2147483600 saved plus 150 gives 2147483750, stored
    // as 2147483647.
    int64_t sum = static_cast<int64_t>(store.GetInt(rewardKey)) + reward;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    store.SetInt(rewardKey, static_cast<int32_t>(sum));
}

}  // namespace eng
