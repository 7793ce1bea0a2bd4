/*
 * Connects scene components to the Audio module. A source remembers only the id of its latest
 * voice and passes itself as owner, so Audio can read settings() again each frame; a listener just
 * joins and leaves Audio's list as it is enabled and disabled.
 */
#include "platform/audio/audio_source.h"

#include "platform/core/engine.h"

namespace eng {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    Audio* audio = engine().Get<Audio>();
    if (!audio) return;
    // A source holds one voice at a time, so playing again restarts the sound instead of layering
    // it.
    if (voice_) audio->Stop(voice_);
    voice_ = audio->Play(clip, settings(), this);
}

void AudioSource::Stop() {
    if (Audio* audio = engine().Get<Audio>(); audio && voice_) audio->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    Audio* audio = engine().Get<Audio>();
    // voice_ may outlast the sound, so Audio is asked whether that id is still in use.
    return audio && voice_ && audio->IsPlaying(voice_);
}

float AudioSource::clipLength() const {
    Audio* audio = engine().Get<Audio>();
    auto c = audio ? audio->FindClip(clip) : nullptr;
    return c ? c->length() : 0.0f;
}

VoiceSettings AudioSource::settings() const {
    VoiceSettings s;
    s.volume = Clamp(volume, 0, 1);
    s.pitch = pitch > 0 ? pitch : 0.01f;
    s.loop = loop;
    s.spatial = spatial;
    s.position = transform().position();
    s.minDistance = minDistance > 0 ? minDistance : 0.01f;
    // Keeps the far limit from falling below the near one: a minimum of 10 with a maximum of 5
    // gives 10 for both.
    s.maxDistance = maxDistance > s.minDistance ? maxDistance : s.minDistance;
    return s;
}

void AudioListener::OnEnable() {
    if (Audio* audio = engine().Get<Audio>()) audio->AddListener(this);
}

void AudioListener::OnDisable() {
    if (Audio* audio = engine().Get<Audio>()) audio->RemoveListener(this);
}

}  // namespace eng
