/*
 * Writes clips out as WAV files and appends one text line per sound event to a trace that stays
 * open for the object's lifetime. If that trace could not be opened, clips and lines alike are
 * skipped. Play and Loop share one formatter; Loop is also held back by a time threshold that
 * EndFrame alone moves.
 */
#include "platform/audio/audio_trace.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace eng {

namespace {

constexpr double kLoopLineSeconds = 0.1;

// Low byte first whatever the host's byte order, as WAV requires: 0x1234 is written as 34 12.
void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void Put32(std::FILE* f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

AudioTrace::AudioTrace(const std::string& folder, Logger& log) : folder_(folder), log_(log) {
    const std::string path = folder_ + "/trace.txt";
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) log_.Warn("audio: cannot write the sound trace {}: {}", path, std::strerror(errno));
}

AudioTrace::~AudioTrace() {
    if (file_) std::fclose(file_);
}

void AudioTrace::Clip(const SoundClip& clip) {
    if (!file_) return;
    const std::string path = folder_ + "/" + clip.name + ".wav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log_.Warn("audio: cannot write the clip {}: {}", path, std::strerror(errno));
        return;
    }
    const auto bytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
    // then the samples. 22050 samples give 44100 + 36 = 44136.
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, rate);
    Put32(f, rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (int16_t s : clip.samples) Put16(f, static_cast<uint16_t>(s));
    // Buffered writes may fail only when flushed here, for example on a full disk.
    if (std::fclose(f) != 0) log_.Warn("audio: cannot write the clip {}: {}", path, std::strerror(errno));
}

// Needs an open file_; both callers check it. Views carry no terminator, so their lengths are
// passed as precisions.
void AudioTrace::Line(const char* kind, double clock, std::string_view clip, std::string_view object,
                      const VoiceSettings& s, Vec3 listener) {
    const float distance = s.spatial ? Length(s.position - listener) : 0.0f;
    std::fprintf(file_, "%s %.3f %.*s volume=%.3f pitch=%.3f spatial=%d distance=%.2f minDistance=%.2f object=%.*s\n",
                 kind, clock, static_cast<int>(clip.size()), clip.data(), s.volume, s.pitch, s.spatial ? 1 : 0, distance,
                 s.minDistance, static_cast<int>(object.size()), object.data());
}

void AudioTrace::Play(double clock, std::string_view clip, std::string_view object, const VoiceSettings& s,
                      Vec3 listener) {
    if (file_) Line("play", clock, clip, object, s, listener);
}

void AudioTrace::Loop(double clock, std::string_view clip, std::string_view object, const VoiceSettings& s,
                      Vec3 listener) {
    if (file_ && clock >= nextLoopLines_) Line("loop", clock, clip, object, s, listener);
}

void AudioTrace::EndFrame(double clock) {
    // Moving the threshold after the loops lets every looping voice of a frame pass the same test.
    // A frame at 0.25 that passes sets it to 0.35.
    if (clock >= nextLoopLines_) nextLoopLines_ = clock + kLoopLineSeconds;
}

}  // namespace eng
