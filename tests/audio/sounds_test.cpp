// The synthesised game sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/sounds.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace {

// Rows are matched to clips by index, so the table pins the order in which SynthesizeGameSounds
// returns them as well as their names. A clip added, removed or moved there needs the same change
// here.
TEST(GameSoundsTest, EveryClipIsOfItsLengthAndLoudButDoesNotClip) {
    struct Expect {
        std::string_view name;
        float minSeconds, maxSeconds;
    };
    const Expect expected[] = {{"cannon", 0.5f, 1.0f}, {"explosion", 1.2f, 2.5f}, {"rotor", 0.4f, 0.6f},
                               {"engine", 0.9f, 1.1f}, {"hit", 0.2f, 0.4f},     {"click", 0.03f, 0.1f}};
    auto clips = content::SynthesizeGameSounds();
    // Must stop the test on a mismatch: the loop below uses the clip's index to read the table.
    ASSERT_EQ(clips.size(), std::size(expected));
    for (size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const eng::SoundClip& c = *clips[i];
        EXPECT_EQ(c.name, expected[i].name);
        EXPECT_GE(c.length(), expected[i].minSeconds);
        EXPECT_LE(c.length(), expected[i].maxSeconds);
        int peak = 0;
        for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // 0.9 * 32767 is 29490.3, so peaks from 29489 to 29492 pass. The clips have to be
        // normalised to one common level, with a tenth of full scale left as headroom.
        EXPECT_NEAR(peak, 0.9 * 32767, 2);
    }
}

TEST(GameSoundsTest, LoopingClipsJoinTheirEndToTheirStart) {
    for (auto& clip : content::SynthesizeGameSounds()) {
        if (clip->name != "rotor" && clip->name != "engine") continue;
        SCOPED_TRACE(clip->name);
        const auto& s = clip->samples;
        // The jump across the seam is no bigger than the largest step inside the clip.
        int largestStep = 0;
        // The subtraction is done in int, so a swing from 32767 to -32768 gives 65535 and does not
        // wrap as it would in 16 bits.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    }
}

TEST(GameSoundsTest, OneShotClipsFadeToSilenceAtTheirEnd) {
    // A clip that stops on a loud sample clicks when its voice ends.
    for (auto& clip : content::SynthesizeGameSounds()) {
        if (clip->name == "rotor" || clip->name == "engine") continue;
        SCOPED_TRACE(clip->name);
        const auto& s = clip->samples;
        // A 200th of a second in samples: a rate of 44100 gives 220.
        const size_t last5ms = static_cast<size_t>(clip->sampleRate / 200);
        int tail = 0;
        // The start index is unsigned and would wrap for a clip shorter than 5 ms; the shortest
        // length allowed above is 0.03 s.
        for (size_t i = s.size() - last5ms; i < s.size(); ++i) tail = std::max(tail, std::abs(static_cast<int>(s[i])));
        // Integer division makes the bound 163, so the loudest tail sample may be 162.
        EXPECT_LT(tail, 32767 / 200);  // -46 dB
        EXPECT_LE(std::abs(static_cast<int>(s.back())), 1);
    }
}

TEST(GameSoundsTest, TheEngineNoteLiesWhereSmallSpeakersPlayIt) {
    // A phone's or a laptop's speaker plays little below about 150 Hz: an engine made of its
    // low fundamental alone is a drone there and its pitch cannot be heard to follow the throttle.
    for (auto& clip : content::SynthesizeGameSounds()) {
        if (clip->name != "engine") continue;
        const auto& s = clip->samples;
        const size_t n = s.size();
        // Stricter than the 0.9 to 1.1 s allowed in the length test: the bin numbers below mean
        // hertz only at exactly one second.
        ASSERT_EQ(n, static_cast<size_t>(clip->sampleRate));  // one second: bin k is k Hz, no leakage
        double total = 0;
        // Summed in double, because the squares of a second of 16-bit samples soon exceed the
        // range of an int.
        for (int16_t v : s) total += static_cast<double>(v) * v;
        double low = 0;  // Parseval over the bins below 150 Hz, both signs of frequency
        // A plain Fourier sum per bin costs 150 passes over the clip, which is affordable because
        // the bins above are not needed: their energy is already in the total.
        for (int k = 0; k < 150; ++k) {
            double re = 0, im = 0;
            for (size_t i = 0; i < n; ++i) {
                double a = 6.283185307179586 * k * static_cast<double>(i) / static_cast<double>(n);
                re += s[i] * std::cos(a);
                im -= s[i] * std::sin(a);
            }
            // A real signal has a mirror bin at -k with the same energy, so bins 1 to 149 count
            // twice; bin 0 is its own mirror and counts once. Dividing by n puts the sum on the
            // same scale as the total of squared samples.
            low += (k == 0 ? 1.0 : 2.0) * (re * re + im * im) / static_cast<double>(n);
        }
        EXPECT_LT(low / total, 0.5) << "share of the engine's energy below 150 Hz";
        // Leaves at the first engine clip, so the failure below is reached just when the loop
        // found none.
        return;
    }
    FAIL() << "no engine clip";
}

TEST(GameSoundsTest, TheSameClipsComeOutEveryTime) {
    auto a = content::SynthesizeGameSounds();
    auto b = content::SynthesizeGameSounds();
    // Compares sample by sample, so noise in a clip has to come from a generator that starts from
    // the same state on both calls.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->samples, b[i]->samples);
}

TEST(GameSoundsTest, AddGameSoundsPutsThemIntoTheAudioModule) {
    eng::Logger log;
    log.StartCapture();
    eng::AudioDef def;
    def.output = eng::AudioOutput::None;
    eng::Audio audio(log, def);
    content::AddGameSounds(audio);
    for (auto name : {content::SoundNames::Cannon, content::SoundNames::Explosion, content::SoundNames::Rotor,
                      content::SoundNames::Engine, content::SoundNames::Hit, content::SoundNames::Click})
        EXPECT_NE(audio.FindClip(name), nullptr) << name;
}

TEST(GameSoundsTest, SilentStandInsHaveTheNamesAndLengthsOfTheRealClips) {
    eng::Logger log;
    log.StartCapture();
    eng::AudioDef def;
    def.output = eng::AudioOutput::None;
    eng::Audio audio(log, def);
    content::AddGameSounds(audio, content::GameSounds::Silent);
    for (const auto& real : content::SynthesizeGameSounds()) {
        auto silent = audio.FindClip(real->name);
        // Stops here on a missing clip, since the lines below dereference it.
        ASSERT_NE(silent, nullptr) << real->name;
        EXPECT_EQ(silent->samples.size(), real->samples.size()) << real->name;
        EXPECT_EQ(silent->sampleRate, real->sampleRate) << real->name;
        EXPECT_TRUE(std::all_of(silent->samples.begin(), silent->samples.end(), [](int16_t v) { return v == 0; }));
    }
}

}  // namespace
