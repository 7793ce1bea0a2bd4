// What OpenAL mixes, rendered into memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "tests/support/test_world.h"

namespace {

// Has OpenAL mix into memory and measures the samples, so loudness and panning are tested without
// a sound card. Speaker places a looping source that the test starts itself; a Tick then passes
// its state to the mixer, and Loudness draws the next 0.1 s. Each render moves the output on, so
// some tests throw one away to let a change settle before they measure.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AudioDef def;
        def.output = eng::AudioOutput::Loopback;
        def.loopbackRate = 22050;
        audio = world.AddAudio(def);
        // Skipping in SetUp also keeps the test body from running, so no test meets a silent
        // module.
        if (audio->silent()) GTEST_SKIP() << "OpenAL has no loopback output here";
        auto tone = std::make_shared<eng::SoundClip>();
        tone->name = "tone";
        tone->sampleRate = 22050;
        // One second at this rate holds 440 whole waves, so the loop joins without a click.
        tone->samples.resize(22050);
        for (size_t i = 0; i < tone->samples.size(); ++i)
            tone->samples[i] = static_cast<int16_t>(12000 * std::sin(6.2831853 * 440 * static_cast<double>(i) / 22050.0));
        audio->AddClip(tone);
        engine.CreateObject("Ears")->AddComponent<eng::AudioListener>();
    }

    /// Root mean square of the next 0.1 s of output, 0..1.
    double Loudness() {
        // 2205 frames are 0.1 s, and each frame has a left and a right sample; RenderLoopback
        // counts frames, not samples.
        std::vector<int16_t> out(2 * 2205);
        EXPECT_TRUE(audio->RenderLoopback(out.data(), 2205));
        double sum = 0;
        for (int16_t s : out) sum += (s / 32768.0) * (s / 32768.0);
        return std::sqrt(sum / static_cast<double>(out.size()));
    }

    eng::AudioSource* Speaker(eng::Vec3 at) {
        auto* s = engine.CreateObject("Speaker")->AddComponent<eng::AudioSource>();
        s->transform().SetPosition(at);
        s->clip = "tone";
        s->loop = true;
        return s;
    }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::Audio* audio = nullptr;
};

TEST_F(LoopbackTest, NothingPlayingIsSilence) {
    engine.Tick(0.02f);
    EXPECT_LT(Loudness(), 1e-4);  // OpenAL Soft dithers: the last bit flickers
}

TEST_F(LoopbackTest, APlayingSourceIsHeardAndMasterVolumeZeroMutesIt) {
    auto* s = Speaker({0, 0, 2});
    engine.Tick(0.02f);
    s->Play();
    engine.Tick(0.02f);
    EXPECT_GT(Loudness(), 0.05);
    audio->SetMasterVolume(0);
    Loudness();  // lets the mixer's short fade settle
    EXPECT_LT(Loudness(), 1e-4);
}

TEST_F(LoopbackTest, DistanceBeyondMinDistanceAttenuates) {
    auto* s = Speaker({0, 0, 1});
    s->minDistance = 1;
    engine.Tick(0.02f);
    s->Play();
    engine.Tick(0.02f);
    Loudness();
    double near = Loudness();
    s->transform().SetPosition({0, 0, 20});
    engine.Tick(0.02f);  // the module follows the source's object
    Loudness();
    double far = Loudness();
    // Gain falls as minDistance / distance: 1 / 20 = 0.05. The tolerance accepts 0.03 to 0.07.
    EXPECT_NEAR(far / near, 1.0 / 20, 0.02);
}

TEST_F(LoopbackTest, ASoundToTheRightIsLouderOnTheRight) {
    auto* s = Speaker({5, 0, 0});
    engine.Tick(0.02f);
    s->Play();
    engine.Tick(0.02f);
    std::vector<int16_t> out(2 * 2205);
    audio->RenderLoopback(out.data(), 2205);
    double left = 0, right = 0;
    // Left samples are at even places and right ones at odd places.
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        left += std::abs(out[i]);
        right += std::abs(out[i + 1]);
    }
    EXPECT_GT(right, 2 * left);
}

}  // namespace
