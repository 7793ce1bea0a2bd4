#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/audio/audio.h"
#include "platform/core/random.h"

namespace content {

namespace {

constexpr float kTwoPi = 6.283185307f;

/// White noise in -1..1 from a fixed seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : rng_(seed) {}
    float operator()() { return eng::UniformFloat(rng_, -1.0f, 1.0f); }

private:
    std::minstd_rand rng_;
};

/// One-pole low-pass filter.
class LowPass {
public:
    float operator()(float x, float cutoffHz) {
        float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
};

constexpr size_t kFadeOutSamples = static_cast<size_t>(0.03f * kSampleRate);

/// Scales the wave to 0.9 of full scale. A one-shot also fades out over its last 30 ms, so a
/// clip cut at its length does not end on a step (a click at the end of every shot).
std::shared_ptr<const eng::SoundClip> Finish(std::string_view name, std::vector<float> wave, bool loops) {
    if (!loops && wave.size() > kFadeOutSamples)
        for (size_t i = 0; i < kFadeOutSamples; ++i) {
            float share = static_cast<float>(i) / static_cast<float>(kFadeOutSamples - 1);
            wave[wave.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * share);
        }
    float peak = 0;
    for (float s : wave) peak = std::max(peak, std::fabs(s));
    float gain = peak > 0 ? 0.9f / peak : 0.0f;
    auto clip = std::make_shared<eng::SoundClip>();
    clip->name = std::string(name);
    clip->sampleRate = kSampleRate;
    clip->samples.resize(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(wave[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

float Seconds(size_t i) { return static_cast<float>(i) / kSampleRate; }

// Clip lengths in samples: a silent stand-in keeps them (sounds end after their length).
constexpr size_t kCannonSamples = static_cast<size_t>(0.7f * kSampleRate);
constexpr size_t kExplosionSamples = static_cast<size_t>(1.8f * kSampleRate);
constexpr int kRotorBlades = 6;        // blade passes per loop
constexpr size_t kRotorPass = 1838;    // samples per pass: 12 passes a second
constexpr size_t kRotorSamples = kRotorBlades * kRotorPass;
constexpr size_t kEngineSamples = kSampleRate;  // one second: 45 and 11 whole cycles
constexpr size_t kHitSamples = static_cast<size_t>(0.3f * kSampleRate);
constexpr size_t kClickSamples = static_cast<size_t>(0.06f * kSampleRate);

std::vector<float> Cannon() {
    std::vector<float> w(kCannonSamples);
    Noise noise(11);
    LowPass crackBody, body;
    float phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = Seconds(i);
        float n = noise();
        float crack = (n - crackBody(n, 2000)) * std::exp(-t / 0.03f);
        float f = 40 + 50 * std::exp(-t / 0.08f);
        phase += kTwoPi * f / kSampleRate;
        float thump = std::sin(phase) * std::exp(-t / 0.18f);
        float rumble = body(n, 600) * std::exp(-t / 0.25f);
        w[i] = 0.5f * crack + thump + 2.0f * rumble;
    }
    return w;
}

std::vector<float> Explosion() {
    std::vector<float> w(kExplosionSamples);
    Noise noise(23), crackle(29);
    LowPass a, b;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = Seconds(i);
        float cutoff = 150 + 1350 * std::exp(-t / 0.3f);
        float roar = b(a(noise(), cutoff), cutoff);
        float env = (1 - std::exp(-t / 0.01f)) * std::exp(-t / 0.6f);
        float boom = std::sin(kTwoPi * 35 * t) * std::exp(-t / 0.8f);
        float c = crackle();
        float spark = (std::fabs(c) > 0.995f && t < 0.8f) ? c * std::exp(-t / 0.3f) : 0.0f;
        w[i] = 3.0f * roar * env + 0.5f * boom + 0.4f * spark;
    }
    return w;
}

/// Low-passed noise whose end joins its start: the filter runs over the buffer twice.
std::vector<float> LoopingRumble(size_t n, uint32_t seed, float cutoff) {
    std::vector<float> white(n), out(n);
    Noise noise(seed);
    for (float& s : white) s = noise();
    LowPass lp;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) out[i] = lp(white[i], cutoff);
    return out;
}

std::vector<float> Rotor() {
    const size_t n = kRotorSamples;
    std::vector<float> rumble = LoopingRumble(n, 37, 400);
    std::vector<float> w(n);
    const float hum = 30.0f * kSampleRate / static_cast<float>(n);  // whole cycles per loop
    for (size_t i = 0; i < n; ++i) {
        float frac = static_cast<float>(i % kRotorPass) / kRotorPass;
        float chop = std::pow(std::sin(3.14159265f * frac), 4.0f);  // 0 at each pass boundary
        w[i] = 4.0f * rumble[i] * chop + 0.15f * std::sin(kTwoPi * hum * Seconds(i));
    }
    return w;
}

std::vector<float> Engine() {
    const size_t n = kEngineSamples;
    std::vector<float> rumble = LoopingRumble(n, 41, 300);
    std::vector<float> w(n);
    for (size_t i = 0; i < n; ++i) {
        float t = Seconds(i);
        float tone = 0;
        for (int k = 1; k <= 8; ++k) tone += std::sin(kTwoPi * 45.0f * static_cast<float>(k) * t) / static_cast<float>(k);
        float firing = 0.7f + 0.3f * std::sin(kTwoPi * 11.0f * t);
        w[i] = tone * firing + 1.5f * rumble[i];
    }
    return w;
}

std::vector<float> Hit() {
    std::vector<float> w(kHitSamples);
    Noise noise(53);
    const float freq[] = {523, 1187, 1741, 2473};
    const float amp[] = {1, 0.6f, 0.45f, 0.3f};
    const float decay[] = {0.12f, 0.08f, 0.06f, 0.04f};
    for (size_t i = 0; i < w.size(); ++i) {
        float t = Seconds(i);
        float ring = 0;
        for (int k = 0; k < 4; ++k) ring += amp[k] * std::sin(kTwoPi * freq[k] * t) * std::exp(-t / decay[k]);
        w[i] = ring + 1.5f * noise() * std::exp(-t / 0.004f);
    }
    return w;
}

/// Two short partials over a breath of noise: a tick that cuts through the battle without a boom.
std::vector<float> Click() {
    std::vector<float> w(kClickSamples);
    Noise noise(59);
    LowPass soft;
    for (size_t i = 0; i < w.size(); ++i) {
        float t = Seconds(i);
        float attack = 1 - std::exp(-t / 0.0008f);  // no pop at the start
        float tone = std::sin(kTwoPi * 1250 * t) * std::exp(-t / 0.012f) +
                     0.5f * std::sin(kTwoPi * 2900 * t) * std::exp(-t / 0.005f);
        w[i] = attack * (tone + 0.6f * soft(noise(), 4000) * std::exp(-t / 0.003f));
    }
    return w;
}

struct ClipRecipe {
    std::string_view name;
    size_t samples;
    std::vector<float> (*make)();
    bool loops;
};
constexpr ClipRecipe kClips[] = {{SoundNames::Cannon, kCannonSamples, Cannon, false},
                                 {SoundNames::Explosion, kExplosionSamples, Explosion, false},
                                 {SoundNames::Rotor, kRotorSamples, Rotor, true},
                                 {SoundNames::Engine, kEngineSamples, Engine, true},
                                 {SoundNames::Hit, kHitSamples, Hit, false},
                                 {SoundNames::Click, kClickSamples, Click, false}};

}  // namespace

std::vector<std::shared_ptr<const eng::SoundClip>> SynthesizeGameSounds() {
    std::vector<std::shared_ptr<const eng::SoundClip>> clips;
    for (const ClipRecipe& r : kClips) clips.push_back(Finish(r.name, r.make(), r.loops));
    return clips;
}

void AddGameSounds(eng::Audio& audio, GameSounds kind) {
    if (kind == GameSounds::Synthesised) {
        for (auto& clip : SynthesizeGameSounds()) audio.AddClip(clip);
        return;
    }
    for (const ClipRecipe& r : kClips) {
        auto clip = std::make_shared<eng::SoundClip>();
        clip->name = std::string(r.name);
        clip->sampleRate = kSampleRate;
        clip->samples.assign(r.samples, 0);
        audio.AddClip(clip);
    }
}

}  // namespace content
