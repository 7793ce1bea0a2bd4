/*
 * Turns the throttle into a share of engine revs, eases the current share towards it and sets
 * pitch and volume from the result.
 */
#include "tank/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

void EngineSound::OnStart() {
    if (!source) source = gameObject().GetComponent<eng::AudioSource>();
    const eng::Audio* audio = engine().Get<eng::Audio>();
    audible_ = audio && !audio->silent() && source;
    if (source) {
        source->pitch = PitchAt(0);
        source->volume = VolumeAt(0);
    }
}

float EngineSound::RevShare(float spd) const {
    if (!(fullThrottle > 0) || std::isnan(spd)) return 0;
    return std::clamp(std::fabs(spd) / fullThrottle, 0.0f, 1.0f);
}

float EngineSound::Follow(float target, float dt) {
    // At 2.5 per second a 0.02 s frame moves the share by at most 0.05, so idle to full takes 0.4
    // s.
    revs_ = eng::MoveTowards(revs_, std::clamp(target, 0.0f, 1.0f), std::max(0.0f, revPerSecond * dt));
    return revs_;
}

void EngineSound::OnUpdate() {
    if (!audible_) return;
    eng::AudioSource* s = source.get();
    if (!s) return;
    // Unscaled time lets the revs fall to idle even if a pause stops scaled time.
    const float share = Follow(MainGameInfo::pauseFlag ? 0.0f : RevShare(MainGameInfo::spd), time().unscaledDeltaTime);
    s->pitch = PitchAt(share);
    s->volume = VolumeAt(share);
}
