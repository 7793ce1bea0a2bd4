/*
 * Plays named sound clips through OpenAL on a fixed pool of voices. AddClip stores a clip, Play
 * claims a voice for it and returns an id, and Update, Stop and IsPlaying find the voice again by
 * that id. EndFrame advances the clock, moves the listener, frees voices that have ended or lost
 * their source, and passes the owners' current settings on to OpenAL. Without a device the same
 * bookkeeping runs, because playback calls first ask Bind and are skipped when it returns false.
 */
#include "platform/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_trace.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

namespace {

ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }

// Our world is left-handed (z forward), OpenAL's right-handed: mirror z on the way in.
void ToAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

// [SECTION] Device

Audio::Audio(Logger& log, const AudioDef& def) : log_(log), output_(def.output) {
    // At least one voice must exist, since ClaimVoice dereferences the one it picks.
    voices_.resize(static_cast<size_t>(std::max(1, def.voices)));
    if (!def.traceFolder.empty()) trace_ = std::make_unique<AudioTrace>(def.traceFolder, log_);
    std::string why;
    if (output_ == AudioOutput::None) {
        log_.Info("audio: sound is off; the game runs silently");
    } else if (!OpenDevice(def, why)) {
        CloseDevice();
        log_.Warn("audio: {}; the game runs silently", why);
    }
}

Audio::~Audio() {
    // Voices are stopped while the context still exists; CloseDevice destroys it.
    for (Voice& v : voices_) StopVoice(v);
    CloseDevice();
}

bool Audio::OpenDevice(const AudioDef& def, std::string& why) {
    if (def.output == AudioOutput::Loopback) {
        // Loopback is an OpenAL Soft extension, so its functions are looked up at run time and may
        // be absent.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
        if (!open || !renderSamples_) {
            why = "OpenAL has no loopback output";
            return false;
        }
        device_ = open(nullptr);
        if (!device_) {
            why = "cannot open OpenAL's loopback output";
            return false;
        }
        loopbackRate_ = def.loopbackRate;
        // Key and value pairs ended by 0. Stereo 16-bit is the layout RenderLoopback's int16_t
        // buffer relies on.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                ALC_FREQUENCY, loopbackRate_, 0};
        context_ = alcCreateContext(Dev(device_), attrs);
    } else {
        device_ = alcOpenDevice(def.deviceName.empty() ? nullptr : def.deviceName.c_str());
        if (!device_) {
            why = def.deviceName.empty() ? "no sound device" : "no sound device named \"" + def.deviceName + "\"";
            return false;
        }
        context_ = alcCreateContext(Dev(device_), nullptr);
    }
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        why = "the sound device has no usable context";
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (Voice& v : voices_) {
        alGenSources(1, &v.source);
        // Sources are made one at a time; if one fails, the constructor's CloseDevice deletes
        // those already made.
        if (alGetError() != AL_NO_ERROR) {
            why = "the sound device cannot play " + std::to_string(voices_.size()) + " sounds at once";
            return false;
        }
    }
    SetMasterVolume(masterVolume_);
    SetListenerPose(Vec3(0), QuatIdentity());
    return true;
}

void Audio::CloseDevice() {
    if (context_) {
        alcMakeContextCurrent(Ctx(context_));
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source.
        for (Voice& v : voices_)
            if (v.source) alDeleteSources(1, &v.source), v.source = 0;
        for (auto& [name, entry] : clips_)
            if (entry.buffer) alDeleteBuffers(1, &entry.buffer), entry.buffer = 0;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(Dev(device_));
    device_ = nullptr;
}

bool Audio::Bind() const {
    if (!context_) return false;
    // Tests may run several engines, each with its own context; the game has one.
    if (alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
    return true;
}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = Clamp(volume, 0, 1);
    if (Bind()) alListenerf(AL_GAIN, masterVolume_);
}

// [SECTION] Clips

void Audio::AddClip(std::shared_ptr<const SoundClip> clip) {
    if (!clip) return;
    if (trace_) trace_->Clip(*clip);
    // Adding a clip under a known name reuses its entry and OpenAL buffer, replacing only the
    // contents.
    ClipEntry& e = clips_[clip->name];
    if (Bind()) {
        // A buffer still attached to a playing source cannot be replaced: stop those first.
        for (Voice& v : voices_)
            if (v.id && e.buffer) {
                ALint b = 0;
                alGetSourcei(v.source, AL_BUFFER, &b);
                if (static_cast<ALuint>(b) == e.buffer) StopVoice(v);
            }
        if (!e.buffer) alGenBuffers(1, &e.buffer);
        alBufferData(e.buffer, AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    }
    // Stored even without a device, since Play takes the clip's length from it.
    e.clip = std::move(clip);
}

std::shared_ptr<const SoundClip> Audio::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.clip;
}

// [SECTION] Voices

Audio::Voice* Audio::FindVoice(uint32_t id) {
    if (id == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Audio::Voice* Audio::FindVoice(uint32_t id) const { return const_cast<Audio*>(this)->FindVoice(id); }

Audio::Voice& Audio::ClaimVoice() {
    for (Voice& v : voices_)
        if (v.id == 0) return v;
    // All busy: the oldest one-shot goes; failing that, the oldest voice.
    Voice* oldest = nullptr;
    for (Voice& v : voices_)
        if (!v.loop && (!oldest || v.startedAt < oldest->startedAt)) oldest = &v;
    if (!oldest)
        for (Voice& v : voices_)
            if (!oldest || v.startedAt < oldest->startedAt) oldest = &v;
    // Stopping clears the id, so whoever held the old one now finds no voice instead of
    // controlling the new sound.
    StopVoice(*oldest);
    return *oldest;
}

// Returns 0 for an unknown clip, which FindVoice treats as no voice. With no device the voice
// still gets an id and an end time, so IsPlaying works in a silent run too.
uint32_t Audio::Play(std::string_view clipName, const VoiceSettings& s, AudioSource* owner) {
    auto it = clips_.find(clipName);
    if (it == clips_.end()) {
        log_.Warn("audio: there is no sound clip \"{}\"", clipName);
        return 0;
    }
    const ClipEntry& clip = it->second;
    if (trace_) trace_->Play(clock_, clipName, owner ? std::string_view(owner->gameObject().name()) : "", s,
                             listenerPosition_);
    Voice& v = ClaimVoice();
    v.id = nextVoiceId_++;
    // Id 0 marks a free voice, so the counter skips it when it wraps around.
    if (nextVoiceId_ == 0) nextVoiceId_ = 1;
    v.owner = owner;
    // Tells a voice that never had an owner from one whose owner has since been destroyed; in both
    // cases the reference reads null.
    v.hasOwner = owner != nullptr;
    v.loop = s.loop;
    v.startedAt = clock_;
    // Pitch changes the playing time: a 2 s clip at pitch 0.5 lasts 4 s. The floor of 0.01 avoids
    // dividing by zero and matches the one in ApplySettings.
    v.endsAt = clock_ + clip.clip->length() / std::max(0.01f, s.pitch);
    if (Bind()) {
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(clip.buffer));
        ApplySettings(v, s);
        alSourcePlay(v.source);
    }
    return v.id;
}

void Audio::ApplySettings(const Voice& v, const VoiceSettings& s) {
    if (!Bind()) return;
    alSourcef(v.source, AL_GAIN, Clamp(s.volume, 0, 1));
    alSourcef(v.source, AL_PITCH, std::max(0.01f, s.pitch));
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(v.source, AL_MAX_DISTANCE, s.maxDistance);
    // A non-spatial sound gets no distance falloff and sits at the origin relative to the
    // listener, so moving the listener does not change it.
    alSourcef(v.source, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
    alSourcei(v.source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (s.spatial) ToAl(s.position, p);
    alSourcefv(v.source, AL_POSITION, p);
}

void Audio::Update(uint32_t voice, const VoiceSettings& s) {
    if (Voice* v = FindVoice(voice)) {
        v->loop = s.loop;
        ApplySettings(*v, s);
    }
}

void Audio::StopVoice(Voice& v) {
    if (v.id == 0) return;
    if (Bind()) {
        alSourceStop(v.source);
        // Detaching the buffer lets AddClip refill it.
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.id = 0;
    v.owner = nullptr;
    v.hasOwner = false;
}

void Audio::Stop(uint32_t voice) {
    if (Voice* v = FindVoice(voice)) StopVoice(*v);
}

bool Audio::IsPlaying(uint32_t voice) const { return FindVoice(voice) != nullptr; }

int Audio::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

GameObject* Audio::PlayClipAtPoint(Engine& engine, std::string_view clip, Vec3 position, float volume,
                                   float minDistance) {
    Audio* audio = engine.Get<Audio>();
    auto c = audio ? audio->FindClip(clip) : nullptr;
    if (!c) {
        engine.log().Warn("audio: cannot play \"{}\" at a point: {}", clip,
                          audio ? "there is no such clip" : "there is no audio module");
        return nullptr;
    }
    GameObject* o = engine.CreateObject("One shot audio");
    o->transform().SetPosition(position);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = std::string(clip);
    s->volume = volume;
    s->minDistance = minDistance;
    s->Play();
    // The temporary object is destroyed after the clip's length, so the returned pointer must not
    // be kept beyond that.
    engine.Destroy(o, c->length());
    return o;
}

// [SECTION] Listener

void Audio::SetListenerPose(Vec3 position, Quat rotation) {
    // Recorded before the Bind check because the trace uses it even when there is no device.
    listenerPosition_ = position;
    if (!Bind()) return;
    ALfloat p[3];
    ToAl(position, p);
    alListenerfv(AL_POSITION, p);
    ALfloat orientation[6];
    // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
    ToAl(rotation * kVecForward, orientation);
    ToAl(rotation * kVecUp, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

void Audio::AddListener(AudioListener* l) {
    // A listener is held once however often it is added; EndFrame follows the one at the front.
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void Audio::RemoveListener(AudioListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// [SECTION] Frame

void Audio::EndFrame(Engine& engine) {
    // Unscaled time lets one-shots run out even while game time is frozen.
    clock_ = engine.time().unscaledTime;
    if (!listeners_.empty()) {
        const Transform& t = listeners_.front()->transform();
        SetListenerPose(t.position(), t.rotation());
    }
    for (Voice& v : voices_) {
        if (v.id == 0) continue;
        AudioSource* owner = v.owner.get();
        if (v.hasOwner && !owner) {  // its source is gone
            StopVoice(v);
            continue;
        }
        // The end is judged by the clock rather than by asking OpenAL, so voices are also freed in
        // a silent run. Looping voices never expire here.
        if (!v.loop && clock_ >= v.endsAt) {
            StopVoice(v);
            continue;
        }
        if (owner) {
            // Settings are read again each frame, so a playing sound follows its source's
            // position, volume and pitch.
            VoiceSettings s = owner->settings();
            v.loop = s.loop;
            ApplySettings(v, s);
            if (trace_ && s.loop) trace_->Loop(clock_, owner->clip, owner->gameObject().name(), s, listenerPosition_);
        }
    }
    if (trace_) trace_->EndFrame(clock_);
}

bool Audio::RenderLoopback(int16_t* stereo, int frames) {
    if (output_ != AudioOutput::Loopback || !Bind() || !renderSamples_) return false;
    // A frame is one left and right pair: 480 frames fill 960 values, and the caller's buffer must
    // hold them.
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), stereo, frames);
    return true;
}

}  // namespace eng
