// Audio: master volume, named sound clips, voices for audio sources, one-shot clips at a point.
//
//   auto* audio = engine.Get<eng::Audio>();
//   audio->SetMasterVolume(0);                                   // mute everything
//   eng::Audio::PlayClipAtPoint(engine, "explosion", pos, 1);    // fire and forget
//   source->Play();                                              // an AudioSource component
//
// Output (AudioDef::output):
// - Device: the system's default sound device through OpenAL Soft. When no device can be
//   opened the module logs one line and runs silently: everything below keeps working and
//   only nothing is heard.
// - Loopback: OpenAL mixes into memory on request (RenderLoopback), for tests.
// - None: silent from the start.
//
// Playback follows its own clock (real time, read at the end of each frame), so a voice
// ends after its clip's length whether or not sound is heard. Sounds keep playing while the
// time scale is 0; pausing the game mutes them through the master volume.
//
// Positions are world positions; distance attenuation is minDistance / distance beyond
// minDistance (no attenuation inside it), stopping at maxDistance. The listener is the first
// enabled AudioListener component, else the origin.
//
// AudioDef::traceFolder writes the clips and a line per sound started there (audio_trace.h),
// for listening to a recorded run.
//
// Dependencies: OpenAL Soft (audio.cpp only), platform/core.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/math/math.h"

namespace eng {

class AudioListener;
class AudioSource;
class AudioTrace;
class GameObject;
class Logger;

enum class AudioOutput { Device, Loopback, None };

struct AudioDef {
    AudioOutput output = AudioOutput::Device;
    std::string deviceName;    ///< Device: empty for the system default
    int loopbackRate = 44100;  ///< Loopback: samples per second
    int voices = 32;           ///< sounds heard at once; the oldest one-shot makes room
    std::string traceFolder;   ///< non-empty: the clips and what plays are written there (audio_trace.h)
};

/// What a voice plays and how; AudioSource fills it from its fields.
struct VoiceSettings {
    float volume = 1;         ///< 0..1
    float pitch = 1;          ///< playback speed
    bool loop = false;
    bool spatial = true;      ///< false: heard the same everywhere
    Vec3 position{0};
    float minDistance = 1;    ///< scene units of full volume
    float maxDistance = 500;  ///< scene units beyond which it gets no quieter
};

class Audio : public Subsystem {
public:
    Audio(Logger& log, const AudioDef& def = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when nothing can be heard (no device, or AudioOutput::None).
    bool silent() const { return device_ == nullptr; }

    /// 0 mutes, 1 is full volume.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // [SECTION] Clips
    /// Adds or replaces a clip under its name.
    void AddClip(std::shared_ptr<const SoundClip> clip);
    std::shared_ptr<const SoundClip> FindClip(std::string_view name) const;

    // [SECTION] Voices (audio sources use these)
    /// Starts a clip; returns a voice id (0 when the clip is unknown).
    uint32_t Play(std::string_view clip, const VoiceSettings& settings, AudioSource* owner = nullptr);
    void Stop(uint32_t voice);
    bool IsPlaying(uint32_t voice) const;
    /// Changes volume, pitch and position of a playing voice.
    void Update(uint32_t voice, const VoiceSettings& settings);
    int playingCount() const;

    /// Plays a clip once at a point: a new object "One shot audio" with an AudioSource, destroyed
    /// once the clip is over. Null (and a log line) when the clip is unknown.
    static GameObject* PlayClipAtPoint(Engine& engine, std::string_view clip, Vec3 position, float volume = 1,
                                       float minDistance = 1);

    // [SECTION] Listener
    void SetListenerPose(Vec3 position, Quat rotation);
    void AddListener(AudioListener* l);
    void RemoveListener(AudioListener* l);

    // [SECTION] Loopback output (tests)
    /// Mixes `frames` stereo frames (interleaved left, right) of what is playing now. Loopback only;
    /// returns false otherwise.
    bool RenderLoopback(int16_t* stereo, int frames);
    int loopbackRate() const { return loopbackRate_; }

    void EndFrame(Engine& engine) override;

private:
    struct ClipEntry {
        std::shared_ptr<const SoundClip> clip;
        uint32_t buffer = 0;  // OpenAL buffer
    };
    struct Voice {
        uint32_t id = 0;            // 0: free
        uint32_t source = 0;        // OpenAL source
        Ref<AudioSource> owner;
        bool hasOwner = false;
        double startedAt = 0;       // clock
        double endsAt = 0;          // clock; ignored when looping
        bool loop = false;
    };

    bool OpenDevice(const AudioDef& def, std::string& why);
    void CloseDevice();
    bool Bind() const;  // makes our context current; false when silent
    void ApplySettings(const Voice& v, const VoiceSettings& s);
    void StopVoice(Voice& v);
    Voice* FindVoice(uint32_t id);
    const Voice* FindVoice(uint32_t id) const;
    Voice& ClaimVoice();

    Logger& log_;
    AudioOutput output_;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT for loopback
    int loopbackRate_ = 0;
    float masterVolume_ = 1;
    std::map<std::string, ClipEntry, std::less<>> clips_;
    std::vector<Voice> voices_;
    uint32_t nextVoiceId_ = 1;
    double clock_ = 0;
    std::vector<AudioListener*> listeners_;
    Vec3 listenerPosition_{0};
    std::unique_ptr<AudioTrace> trace_;  // null unless AudioDef::traceFolder is set
};

}  // namespace eng
