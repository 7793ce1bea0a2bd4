// AudioTrace: what the audio module plays, written down for listening tests.
//
// Given a folder (AudioDef::traceFolder), the module writes there every clip it is given as
// <clip>.wav (mono, 16-bit) and, in trace.txt, one line per voice started and one about every
// 0.1 s per looping voice, each with the module's clock in seconds and the distance to the
// listener:
//   play <clock> <clip> volume=V pitch=P spatial=0|1 distance=D minDistance=M object=<name>
//   loop <clock> <clip> volume=V pitch=P spatial=0|1 distance=D minDistance=M object=<name>
// (the object's name, which may hold spaces, runs to the end of the line; empty for a voice
// started without an audio source).
// A recording of the mix (OpenAL Soft's wave writer) then says when each sound was started
// and how loud it was meant to be; scripts/listen.sh does both. Nothing is written without
// a folder.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/audio/sound_clip.h"
#include "platform/math/math.h"

namespace eng {

class Logger;
struct VoiceSettings;

class AudioTrace {
public:
    /// Opens <folder>/trace.txt; on failure logs why and traces nothing.
    AudioTrace(const std::string& folder, Logger& log);
    ~AudioTrace();
    AudioTrace(const AudioTrace&) = delete;
    AudioTrace& operator=(const AudioTrace&) = delete;

    bool open() const { return file_ != nullptr; }
    void Clip(const SoundClip& clip);
    void Play(double clock, std::string_view clip, std::string_view object, const VoiceSettings& s, Vec3 listener);
    /// Writes a looping voice's line when 0.1 s have passed since the last one of that frame.
    void Loop(double clock, std::string_view clip, std::string_view object, const VoiceSettings& s, Vec3 listener);
    /// Call once a frame after the loops: starts the next 0.1 s when this one is over.
    void EndFrame(double clock);

private:
    void Line(const char* kind, double clock, std::string_view clip, std::string_view object, const VoiceSettings& s,
              Vec3 listener);

    std::string folder_;
    Logger& log_;
    std::FILE* file_ = nullptr;
    double nextLoopLines_ = 0;
};

}  // namespace eng
