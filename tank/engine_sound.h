// EngineSound: the player tank's engine note follows the throttle.
//
// Every frame the pitch and volume of the engine's AudioSource (a looping "engine" clip) move
// towards those of the throttle MainGameInfo::spd: idlePitch and idleVolume at 0, fullPitch and
// fullVolume at ±fullThrottle and beyond (reverse revs the engine like forward). They move at
// most `revPerSecond` of the idle-to-full span a second, so the engine winds up and down instead
// of jumping. It rests at idle while the game is paused. Nothing is done when nothing can be
// heard (headless runs, no sound device).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"

class EngineSound : public eng::Behaviour {
public:
    ENG_COMPONENT(EngineSound)
    static void Describe(eng::ClassBuilder<EngineSound>& c) {
        c.Field("source", &EngineSound::source);
        c.Field("fullThrottle", &EngineSound::fullThrottle);
        c.Field("idlePitch", &EngineSound::idlePitch);
        c.Field("fullPitch", &EngineSound::fullPitch);
        c.Field("idleVolume", &EngineSound::idleVolume);
        c.Field("fullVolume", &EngineSound::fullVolume);
        c.Field("revPerSecond", &EngineSound::revPerSecond);
    }

    // [SECTION] Fields
    eng::Ref<eng::AudioSource> source;  ///< the looping engine sound
    float fullThrottle = 0.04f;         ///< |spd| of full revs (the player controls' full throttle)
    float idlePitch = 0.75f;            ///< playback speed at idle
    float fullPitch = 1.35f;            ///< playback speed at full throttle
    float idleVolume = 0.35f;
    float fullVolume = 0.65f;
    float revPerSecond = 2.5f;          ///< share of idle-to-full the note may move per second

    // [SECTION] Moments
    void OnStart() override;
    void OnUpdate() override;

    // [SECTION] Operations
    /// 0 at idle .. 1 at full throttle, for a throttle `spd` (either sign; NaN counts as idle).
    float RevShare(float spd) const;
    /// Moves the engine's rev share towards `target` for `dt` seconds and returns it.
    float Follow(float target, float dt);
    float revShare() const { return revs_; }
    float PitchAt(float share) const { return idlePitch + (fullPitch - idlePitch) * share; }
    float VolumeAt(float share) const { return idleVolume + (fullVolume - idleVolume) * share; }

private:
    bool audible_ = true;
    float revs_ = 0;  // 0 idle .. 1 full
};
