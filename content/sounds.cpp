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
    // The standard fixes the sequence of minstd_rand for a given seed, which
    // std::default_random_engine would not.
    std::minstd_rand rng_;
};

/// One-pole low-pass filter.
class LowPass {
public:
    float operator()(float x, float cutoffHz) {
        if (cutoffHz != cutoff_) {  // most filters keep one cutoff: skip the exp
            cutoff_ = cutoffHz;
            a_ = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        }
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
    float cutoff_ = -1;
    float a_ = 0;
};

constexpr size_t kFadeOutSamples = static_cast<size_t>(0.03f * kSampleRate);

/// Scales the wave to 0.9 of full scale. A one-shot also fades out over its last 30 ms, so a
/// clip cut at its length does not end on a step (a click at the end of every shot).
/// exp(-t / seconds) sample by sample, by one multiplication each (exp of a large negative
/// number is slow where it underflows).
class Decay {
public:
    explicit Decay(float seconds) : step_(std::exp(-1.0f / (seconds * kSampleRate))) {}
    float operator()() {
        float v = v_;
        v_ *= step_;
        return v;
    }

private:
    float v_ = 1;
    float step_;
};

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
constexpr size_t kEngineSamples = kSampleRate;  // one second: whole cycles of every part
constexpr size_t kHitSamples = static_cast<size_t>(0.3f * kSampleRate);
constexpr size_t kClickSamples = static_cast<size_t>(0.06f * kSampleRate);

/// The crack and bark carry the shot on small speakers; the thump and rumble under them
/// fill it out on larger ones.
std::vector<float> Cannon() {
    std::vector<float> w(kCannonSamples);
    Noise noise(11);
    LowPass crackBody, barkLow, barkHigh, body;
    Decay crackFade(0.03f), barkFade(0.07f), sweep(0.08f), thumpFade(0.18f), rumbleFade(0.25f);
    float phase = 0;
    for (float& out : w) {
        float n = noise();
        float crack = (n - crackBody(n, 2000)) * crackFade();
        float bark = (barkHigh(n, 1500) - barkLow(n, 300)) * barkFade();
        phase += kTwoPi * (40 + 50 * sweep()) / kSampleRate;
        float thump = std::sin(phase) * thumpFade();
        float rumble = body(n, 600) * rumbleFade();
        out = 0.7f * crack + 2.0f * bark + thump + 2.0f * rumble;
    }
    return w;
}

/// A blast front of mid-range noise, then a roar that darkens as it dies, over a falling boom
/// and the crackle of debris.
std::vector<float> Explosion() {
    std::vector<float> w(kExplosionSamples);
    Noise noise(23), crackle(29);
    LowPass a, b, frontLow, frontHigh, sparkSoft, sparkRound;
    Decay frontRise(0.002f), frontFade(0.06f), darken(0.3f), roarRise(0.006f), roarFade(0.5f), sweep(0.15f),
        boomFade(0.55f), sparkFade(0.3f);
    float phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        float n = noise();
        float front = (frontHigh(n, 3000) - frontLow(n, 250)) * (1 - frontRise()) * frontFade();
        float cutoff = 200 + 2200 * darken();
        float roar = b(a(n, cutoff), cutoff) * (1 - roarRise()) * roarFade();
        phase += kTwoPi * (32 + 30 * sweep()) / kSampleRate;
        float boom = std::sin(phase) * boomFade();
        float c = crackle(), fade = sparkFade();
        float impulse = (std::fabs(c) > 0.995f && Seconds(i) < 0.8f) ? c * fade : 0.0f;
        float spark = sparkRound(sparkSoft(impulse, 3000), 3000);  // a crackle, not a one-sample click
        w[i] = 1.5f * front + 3.0f * roar + 0.5f * boom + 1.0f * spark;
    }
    return w;
}

/// Low-passed noise whose end joins its start: the filter runs over the buffer twice.
std::vector<float> LoopingRumble(size_t n, uint32_t seed, float cutoff) {
    std::vector<float> white(n), out(n);
    Noise noise(seed);
    for (float& s : white) s = noise();
    LowPass lp;
    // The first pass only brings the filter to its state at the end of the buffer. The second
    // starts from that state and overwrites the output, so sample 0 follows on from sample n - 1.
    // Both passes must read the same stored noise.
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

/// A diesel: 40 firings a second (30 at idle pitch, 54 at full revs), each a burst of clatter
/// over a buzz whose partials peak near 300 Hz, where a phone's or a laptop's speaker still
/// plays; a low fundamental alone is a drone nobody hears on them. Every part makes whole
/// cycles in the one-second loop, so its end joins its start.
std::vector<float> Engine() {
    const size_t n = kEngineSamples;
    constexpr float kFirings = 40;  // a second at pitch 1
    constexpr int kPartials = 24;
    std::vector<float> clatter = LoopingRumble(n, 41, 1200);
    Noise phases(43);
    float amp[kPartials], phase[kPartials];
    for (int k = 0; k < kPartials; ++k) {
        const float f = kFirings * static_cast<float>(k + 1);
        const float body = (f - 300) / 200;
        amp[k] = (0.3f + std::exp(-body * body)) / std::sqrt(static_cast<float>(k + 1));
        phase[k] = 3.14159265f * phases();  // spread phases keep the buzz from peaking
    }
    // The buzz repeats every 4 firings (0.1 s, a whole number of samples): make that once.
    constexpr size_t kRepeat = kSampleRate / 10;
    std::vector<float> buzz(kRepeat, 0.0f);
    for (size_t i = 0; i < kRepeat; ++i)
        for (int k = 0; k < kPartials; ++k)
            buzz[i] += amp[k] * std::sin(kTwoPi * kFirings * static_cast<float>(k + 1) * Seconds(i) + phase[k]);
    std::vector<float> w(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        const float tone = buzz[i % kRepeat];
        const float sinceFiring = kFirings * t - std::floor(kFirings * t);  // 0..1 of a firing
        const float knock = sinceFiring / 0.15f * std::exp(1 - sinceFiring / 0.15f);  // smooth: no tick
        const float uneven = 0.8f + 0.2f * std::sin(kTwoPi * 5 * t);  // cylinders that differ a little
        w[i] = uneven * (tone + 1.5f * clatter[i] * knock);
    }
    return w;
}

std::vector<float> Hit() {
    std::vector<float> w(kHitSamples);
    Noise noise(53);
    // The partials are not multiples of one another, which sounds like struck metal, and the
    // higher ones die away sooner.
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
        // The sines start at zero by themselves but the noise does not, so the attack must cover
        // the whole sum.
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
