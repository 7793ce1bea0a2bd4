// AudioSource: plays one named clip from its object's position; AudioListener: where the ears are.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    ENG_COMPONENT(AudioSource)
    static void Describe(ClassBuilder<AudioSource>& c) {
        c.Field("clip", &AudioSource::clip);
        c.Field("volume", &AudioSource::volume);
        c.Field("pitch", &AudioSource::pitch);
        c.Field("minDistance", &AudioSource::minDistance);
        c.Field("maxDistance", &AudioSource::maxDistance);
        c.Field("loop", &AudioSource::loop);
        c.Field("playOnAwake", &AudioSource::playOnAwake);
        c.Field("spatial", &AudioSource::spatial);
        c.Receiver("Play", &AudioSource::Play);
        c.Receiver("Stop", &AudioSource::Stop);
    }

    std::string clip;          ///< name of a clip of the audio module
    float volume = 1;          ///< 0..1 (larger values play at 1)
    float pitch = 1;           ///< playback speed
    float minDistance = 1;     ///< scene units of full volume
    float maxDistance = 500;   ///< scene units beyond which it gets no quieter
    bool loop = false;
    bool playOnAwake = false;  ///< starts whenever the component becomes active
    bool spatial = true;       ///< false: heard the same everywhere

    void OnEnable() override;
    void OnDisable() override;

    /// Starts the clip from its beginning (again, if it is playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds of the clip; 0 when it is unknown or there is no audio module.
    float clipLength() const;
    VoiceSettings settings() const;

private:
    uint32_t voice_ = 0;
};

class AudioListener : public Behaviour {
public:
    ENG_COMPONENT(AudioListener)
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
