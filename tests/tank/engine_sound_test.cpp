// The engine note: pitch and volume rise with the throttle either way, wind up and down
// instead of jumping, and rest at idle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "state/main_game_info.h"
#include "tank/engine_sound.h"
#include "tests/support/test_world.h"

namespace {

TEST(EngineSoundTest, PitchRisesWithTheThrottleForwardAndBackUpToFull) {
    EngineSound sound;
    // Every pitch must beat the one before it, so -1 gives the first comparison, at idle,
    // something lower to beat.
    float last = -1;
    for (float spd : {0.0f, 0.005f, 0.01f, 0.02f, 0.03f, 0.04f}) {
        const float pitch = sound.PitchAt(sound.RevShare(spd));
        EXPECT_GT(pitch, last) << "spd " << spd;
        EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(-spd)), pitch) << "reverse revs alike";
        last = pitch;
    }
    EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(0)), sound.idlePitch);
    EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(0.04f)), sound.fullPitch);
    // Ten times the 0.04 that already gives full pitch, so the share has to stop at its top
    // instead of growing with the speed.
    EXPECT_FLOAT_EQ(sound.PitchAt(sound.RevShare(0.4f)), sound.fullPitch) << "capped";
    EXPECT_FLOAT_EQ(sound.RevShare(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_GT(sound.VolumeAt(1), sound.VolumeAt(0));
}

TEST(EngineSoundTest, TheNoteWindsUpAndDownAtItsRate) {
    EngineSound sound;
    sound.revPerSecond = 2;
    float share = 0;
    // Each step may move the share by 2 / 60, so 15 steps add up to 0.5. Follow keeps the share
    // between calls, and the loops below carry on from where this one ends.
    for (int i = 0; i < 15; ++i) share = sound.Follow(1, 1 / 60.0f);  // a quarter second
    EXPECT_NEAR(share, 0.5f, 1e-4f) << "half way after a quarter second at 2 per second";
    // Thirty steps allow a whole 1.0 of travel while 0.5 is left, so the exact 1 afterwards shows
    // that the share stops at its target and does not overshoot.
    for (int i = 0; i < 30; ++i) share = sound.Follow(1, 1 / 60.0f);
    EXPECT_FLOAT_EQ(share, 1);
    for (int i = 0; i < 60; ++i) share = sound.Follow(0, 1 / 60.0f);
    EXPECT_FLOAT_EQ(share, 0) << "back to idle when the throttle is let go";
}

/// Zero crossings of the next 0.2 s of what OpenAL mixes: twice the frequency heard, per 0.2 s.
int Crossings(eng::Audio& audio) {
    // Two interleaved channels of 4410 frames; at the 22050 Hz loopback rate that is 0.2 s.
    std::vector<int16_t> out(2 * 4410);
    EXPECT_TRUE(audio.RenderLoopback(out.data(), 4410));
    int n = 0;
    // The step of 2 stays on the first channel. A crossing is a change of sign between
    // neighbouring frames, with a zero sample counted as positive, so a wave that touches zero is
    // not counted twice.
    for (size_t i = 2; i < out.size(); i += 2) n += (out[i - 2] < 0) != (out[i] < 0);
    return n;
}

TEST(EngineSoundTest, WhatIsHeardRisesInPitchWithTheThrottle) {
    GlobalInfo::MainGameInfo::ResetForTests();
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::AudioDef def;
    def.output = eng::AudioOutput::Loopback;
    def.loopbackRate = 22050;
    auto* audio = world.AddAudio(def);
    if (audio->silent()) GTEST_SKIP() << "OpenAL has no loopback output here";
    auto tone = std::make_shared<eng::SoundClip>();  // a plain 200 Hz "engine", easy to count
    tone->name = "engine";
    tone->samples.resize(22050);
    for (size_t i = 0; i < tone->samples.size(); ++i)
        tone->samples[i] = static_cast<int16_t>(12000 * std::sin(6.2831853 * 200 * static_cast<double>(i) / 22050.0));
    audio->AddClip(tone);
    eng::GameObject* tank = engine.CreateObject("Tank");
    tank->AddComponent<eng::AudioListener>();
    auto* source = tank->AddComponent<eng::AudioSource>();
    source->clip = "engine";
    source->loop = true;
    auto* sound = tank->AddComponent<EngineSound>();
    engine.Tick(1 / 60.0f);
    source->Play();  // its fields are set only after AddComponent enabled it
    auto run = [&](float spd) {
        GlobalInfo::MainGameInfo::spd = spd;
        for (int i = 0; i < 60; ++i) engine.Tick(1 / 60.0f);
        Crossings(*audio);  // the mixer catches up with the new pitch
        return Crossings(*audio);
    };
    const int idle = run(0);
    const int full = run(sound->fullThrottle);
    const int backAtIdle = run(0);
    GlobalInfo::MainGameInfo::ResetForTests();
    EXPECT_NEAR(idle, 2 * 200 * 0.2 * sound->idlePitch, 6);
    EXPECT_NEAR(full, 2 * 200 * 0.2 * sound->fullPitch, 6);
    EXPECT_NEAR(backAtIdle, idle, 4);
}

}  // namespace
