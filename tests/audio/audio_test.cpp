// The audio module without a sound device: everything works, nothing is heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

// Exercises the audio module's bookkeeping with no sound output: which voices play, when clips
// end, what is logged and what the trace folder receives. Clips are registered with AddClip, and
// sources then refer to them by name. Time moves through Tick in steps of 0.1 s, so a clip's end
// is counted in frames and no test waits for real time. Beep makes a clip of 1000 samples per
// second, so 0.5 s is 500 samples.
std::shared_ptr<eng::SoundClip> Beep(float seconds) {
    auto c = std::make_shared<eng::SoundClip>();
    c->name = "beep";
    c->sampleRate = 1000;
    c->samples.assign(static_cast<size_t>(seconds * 1000), 8000);
    return c;
}

// Asks for a device that does not exist, which forces the silent path even on a machine with
// working sound.
class SilentAudioTest : public ::testing::Test {
protected:
    SilentAudioTest() {
        eng::AudioDef def;
        def.deviceName = "no such sound device";
        audio = world.AddAudio(def);
        audio->AddClip(Beep(0.5f));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.1f);
    }

    test_support::TestWorld world;
    // Refers into world, so world has to be declared before it.
    eng::Engine& engine = world.engine;
    eng::Audio* audio = nullptr;
};

TEST_F(SilentAudioTest, WithoutADeviceItSaysSoOnceAndRunsSilently) {
    EXPECT_TRUE(audio->silent());
    // Exactly one message is expected, so any further message logged during setup breaks this test
    // too.
    ASSERT_EQ(engine.log().Captured().size(), 1u);
    EXPECT_NE(engine.log().Captured()[0].find("runs silently"), std::string::npos);

    audio->SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.25f);
    // Volumes above 1 are held at 1.
    audio->SetMasterVolume(3);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
}

TEST_F(SilentAudioTest, ASourcePlaysForTheLengthOfItsClip) {
    auto* s = engine.CreateObject("Speaker")->AddComponent<eng::AudioSource>();
    s->clip = "beep";
    Frames(1);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->clipLength(), 0.5f);
    // 0.4 s have passed here and 0.6 s after the next two frames. The checks stay clear of 0.5 s
    // itself, where rounding in the summed steps could tip the result either way.
    Frames(4);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, SoundsGoOnWhileTheGameIsFrozen) {
    auto* s = engine.CreateObject("Speaker")->AddComponent<eng::AudioSource>();
    s->clip = "beep";
    s->loop = true;
    Frames(1);
    s->Play();
    engine.time().timeScale = 0;
    // 2 s of frames, four times the clip's length, with game time standing still.
    Frames(20);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SilentAudioTest, DeactivatingOrDestroyingASourceStopsIt) {
    auto* a = engine.CreateObject("A")->AddComponent<eng::AudioSource>();
    auto* b = engine.CreateObject("B")->AddComponent<eng::AudioSource>();
    a->clip = b->clip = "beep";
    a->loop = b->loop = true;
    Frames(1);
    a->Play();
    b->Play();
    EXPECT_EQ(audio->playingCount(), 2);
    // One source stops through its inactive object and the other through its destroyed one; the
    // count is taken after a frame so that both have taken effect.
    a->gameObject().SetActive(false);
    engine.Destroy(&b->gameObject());
    Frames(1);
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(SilentAudioTest, AOneShotAtAPointIsAnObjectThatGoesWhenTheClipEnds) {
    Frames(1);
    eng::GameObject* o = eng::Audio::PlayClipAtPoint(engine, "beep", {3, 0, 4}, 0.5f, 20);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "One shot audio");
    EXPECT_EQ(o->transform().position(), eng::Vec3(3, 0, 4));
    auto* s = o->GetComponent<eng::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->minDistance, 20);
    EXPECT_TRUE(s->isPlaying());
    // The object destroys itself when the clip ends, which would leave the plain pointer dangling.
    // The Ref turns false instead, so only it is used from here on.
    eng::Ref<eng::GameObject> ref = o;
    Frames(4);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SilentAudioTest, AnUnknownClipIsReportedAndPlaysNothing) {
    // 0 is the handle for no voice.
    EXPECT_EQ(audio->Play("thunder", {}), 0u);
    EXPECT_TRUE(engine.log().CapturedContains("no sound clip \"thunder\""));
    EXPECT_EQ(eng::Audio::PlayClipAtPoint(engine, "thunder", {0, 0, 0}), nullptr);
}

TEST_F(SilentAudioTest, WhenAllVoicesAreBusyTheOldestOneShotMakesRoom) {
    // Needs a world of its own, because the limit of two voices is set when the audio module is
    // added.
    test_support::TestWorld smallWorld;
    eng::Engine& e2 = smallWorld.engine;
    eng::AudioDef def;
    def.output = eng::AudioOutput::None;
    def.voices = 2;
    auto* small = smallWorld.AddAudio(def);
    // 5 s is far longer than the 0.2 s ticked below, so no voice becomes free by ending.
    small->AddClip(Beep(5));
    eng::VoiceSettings loop;
    loop.loop = true;
    uint32_t looping = small->Play("beep", loop);
    e2.Tick(0.1f);
    uint32_t first = small->Play("beep", {});
    e2.Tick(0.1f);
    // Both voices are taken, so one must give way. The looping sound is the oldest but is spared;
    // the first one-shot goes instead.
    uint32_t second = small->Play("beep", {});
    EXPECT_TRUE(small->IsPlaying(looping));
    EXPECT_FALSE(small->IsPlaying(first));
    EXPECT_TRUE(small->IsPlaying(second));
}

TEST(AudioTraceTest, ATraceFolderGetsEveryClipAsWavAndALinePerSoundStartedOrLooping) {
    test_support::TempFolder folder;
    {
        test_support::TestWorld world;
        eng::AudioDef def;
        def.output = eng::AudioOutput::None;
        def.traceFolder = folder.path.string();
        world.AddAudio(def)->AddClip(Beep(0.5f));
        world.engine.CreateObject("Ears")->AddComponent<eng::AudioListener>();
        auto* s = world.engine.CreateObject("Siren tower")->AddComponent<eng::AudioSource>();
        // 3 and 4 are the short sides of a right triangle, so the distance to the listener at the
        // origin is 5, as the trace line must say.
        s->transform().SetPosition({3, 0, 4});
        s->clip = "beep";
        s->loop = true;
        s->volume = 0.5f;
        // This single step before Play is why the trace gives the start as 0.100.
        world.engine.Tick(0.1f);
        s->Play();
        for (int i = 0; i < 3; ++i) world.engine.Tick(0.1f);
    }  // the trace is complete once the module is gone
    // A 44-byte WAV header and 500 samples of two bytes each: 1044 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder.File("beep.wav")), 44u + 2 * 500);
    std::ifstream in(folder.File("trace.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("play 0.100 beep volume=0.500 pitch=1.000 spatial=1 distance=5.00 minDistance=1.00 "
                              "object=Siren tower\n"),
              std::string::npos)
        << text.str();
    // The line end in front makes sure that a line starts with the word, not merely that it occurs
    // somewhere.
    EXPECT_NE(text.str().find("\nloop "), std::string::npos) << text.str();
}

}  // namespace
