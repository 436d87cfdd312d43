#include "platform/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/alsa_probe.hpp"
#include "platform/audio/clip_convert.hpp"
#include "platform/audio/clip_preparer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/core/log.hpp"

namespace wm {
namespace {

// Long enough to be still playing when the test looks; the dummy driver mixes in real time.
AudioClip LongTone(const char* name) {
    return AudioClip(name, synth::kRate,
                     synth::Fade(synth::Tone(synth::Wave::Sine, 440, 2.0f), 0.01f, 0.01f));
}

bool LogMentions(const std::string& a, const std::string& b) {
    for (const std::string& line : Log::Recent())
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
}

AudioConfig Drivers(std::vector<std::string> drivers) {
    AudioConfig c;
    c.drivers = std::move(drivers);
    return c;
}

// Every device gives back the audio subsystem it took.
class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { audioBefore_ = SDL_WasInit(SDL_INIT_AUDIO); }
    void TearDown() override { EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), audioBefore_); }
    Uint32 audioBefore_ = 0;
};

TEST_F(AudioDeviceTest, DefaultChainEndsInAWorkingMixer) {
    // Without a sound card SDL's first choice fails and the chain reaches the dummy driver;
    // with one, the card is used. Either way sounds really play.
    AudioDevice d;
    ASSERT_TRUE(d.Open());
    EXPECT_STREQ(d.BackendName(), "sdl_mixer");
    EXPECT_FALSE(d.IsSilent());
    EXPECT_FALSE(d.DriverName().empty());

    const AudioClip a = LongTone("a"), b = LongTone("b");
    int first = d.Play(a, 0.05f);
    int second = d.Play(b, 0.05f);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(d.IsPlaying(first));
    EXPECT_EQ(Mix_Volume(first, -1), 6);  // 0.05 of full scale, set before the sound starts
    EXPECT_EQ(d.PlayCount(), 2);
    EXPECT_EQ(d.LastPlayedName(), "b");

    d.StopAll();
    EXPECT_FALSE(d.IsPlaying(first));
    d.Close();
    EXPECT_TRUE(d.IsSilent());
}

TEST_F(AudioDeviceTest, UnknownDriverFallsBackToDummy) {
    AudioDevice d;
    ASSERT_TRUE(d.Open(Drivers({"no-such-driver", "dummy"})));
    EXPECT_EQ(d.DriverName(), "dummy");
    EXPECT_TRUE(LogMentions("[warn]", "no-such-driver"));
    EXPECT_TRUE(LogMentions("[info]", "driver dummy"));
}

TEST_F(AudioDeviceTest, WithNothingToOpenItStaysSilentAndRecords) {
    AudioDevice d;
    EXPECT_FALSE(d.Open(Drivers({"no-such-driver"})));
    EXPECT_TRUE(d.IsSilent());
    EXPECT_TRUE(LogMentions("[warn]", "without sound"));
    EXPECT_EQ(d.Play(LongTone("coin"), 1.5f), -1);
    EXPECT_FALSE(d.IsPlaying(0));
    EXPECT_EQ(d.PlayCount(), 1);
    EXPECT_EQ(d.LastPlayedName(), "coin");
    EXPECT_EQ(d.LastPlayedVolume(), 1.0f);

    AudioConfig silent;
    silent.silent = true;
    EXPECT_FALSE(d.Open(silent));
    EXPECT_EQ(d.PlayCount(), 1);  // the record survives reopening
}

// Everything written to stderr (fd 2, where ALSA's library prints) while it lives.
class StderrCapture {
  public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    std::string Finish() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        std::fclose(file_);
        return text;
    }

  private:
    int saved_ = -1;
    FILE* file_ = nullptr;
};

TEST_F(AudioDeviceTest, WithoutASoundCardOneLineOfOurOwnSaysSoAndALSAIsNotStarted) {
    // SDL's own choice, as a player's run makes it; the tests otherwise name the dummy driver.
    const char* named = std::getenv("SDL_AUDIODRIVER");
    std::string saved = named ? named : "";
    unsetenv("SDL_AUDIODRIVER");
    Log::SetMinLevel(Log::Level::Debug);
    Log::ClearRecent();
    StderrCapture capture;
    AudioDevice d;
    bool opened = d.Open();
    std::string printed = capture.Finish();
    Log::SetMinLevel(Log::Level::Info);
    if (named) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    if (ProbeAlsaOutput() != AlsaOutput::Absent) GTEST_SKIP() << "this machine has ALSA output";

    EXPECT_TRUE(opened);
    EXPECT_EQ(d.DriverName(), "dummy");
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    std::vector<std::string> warnings;
    for (const std::string& line : Log::Recent()) {
        if (line.rfind("[warn]", 0) == 0) warnings.push_back(line);
        // SDL's ALSA driver started would mean its device thread to wait for on the way out.
        EXPECT_EQ(line.find("driver alsa"), std::string::npos) << line;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("audio: no sound card or sound server found; the game runs "
                               "without sound"),
              std::string::npos)
        << warnings[0];
}

TEST_F(AudioDeviceTest, OnlyOneDeviceHoldsTheMixer) {
    AudioDevice first, second;
    ASSERT_TRUE(first.Open(Drivers({"dummy"})));
    EXPECT_FALSE(second.Open(Drivers({"dummy"})));
    EXPECT_TRUE(second.IsSilent());
    EXPECT_GE(first.Play(LongTone("still"), 0.1f), 0);  // unharmed by the failed attempt

    first.Close();
    EXPECT_TRUE(second.Open(Drivers({"dummy"})));
}

TEST_F(AudioDeviceTest, MasterVolumeIsKeptAcrossOpen) {
    AudioDevice d;
    d.SetMasterVolume(0.25f);
    ASSERT_TRUE(d.Open(Drivers({"dummy"})));
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    d.SetMasterVolume(-1);
    EXPECT_EQ(d.MasterVolume(), 0.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

TEST_F(AudioDeviceTest, MovedDeviceKeepsTheMixerAndTheRecord) {
    AudioDevice a;
    ASSERT_TRUE(a.Open(Drivers({"dummy"})));
    a.Play(LongTone("x"), 0.1f);
    AudioDevice b = std::move(a);
    // What a moved-from device does is the point of this test.
    EXPECT_TRUE(a.IsSilent());  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(b.IsSilent());
    EXPECT_EQ(b.PlayCount(), 1);
    EXPECT_GE(b.Play(LongTone("y"), 0.1f), 0);
}

// A clip given its recipe makes the samples once, at the first question, for every copy, and
// clamps them like given samples.
TEST(AudioClipRecipe, MakesTheSamplesOnceWhenFirstAskedForEveryCopy) {
    int made = 0;
    AudioClip clip("r", 8000, [&made] {
        ++made;
        return std::vector<float>{2.0f, -3.0f, NAN, 0.5f};
    });
    AudioClip copy = clip;
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip.Made());
    EXPECT_NE(clip.Id(), 0u);
    EXPECT_EQ(copy.Id(), clip.Id());
    EXPECT_EQ(copy.Samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(clip.Made());
    EXPECT_EQ(clip.SampleCount(), 4u);
    EXPECT_FLOAT_EQ(clip.Duration(), 4.0f / 8000);
    EXPECT_EQ(made, 1);
}

// Prepared ahead by an open device, the samples are made on a worker thread, once; a silent
// device never hears them and leaves them unmade.
TEST_F(AudioDeviceTest, PreparingAheadMakesTheClipsOnAWorkerOnlyWhereTheyAreHeard) {
    struct Recipe {
        std::atomic<int> made{0};
        std::thread::id by;
    };
    auto clipOf = [](Recipe& r) {
        return AudioClip("r", synth::kRate, [&r] {
            ++r.made;
            r.by = std::this_thread::get_id();
            return synth::Tone(synth::Wave::Sine, 440, 0.01f);
        });
    };
    Recipe silentRecipe, heardRecipe;
    AudioClip silentClip = clipOf(silentRecipe), heardClip = clipOf(heardRecipe);
    AudioDevice silent;
    silent.PrepareAhead({silentClip});
    AudioDevice heard;
    ASSERT_TRUE(heard.Open(Drivers({"dummy"})));
    heard.PrepareAhead({heardClip});
    // Not a measure of speed: the worker is only waited for, however long it takes.
    while (!heardClip.Made()) std::this_thread::yield();
    EXPECT_EQ(heardRecipe.made, 1);
    EXPECT_NE(heardRecipe.by, std::this_thread::get_id());
    EXPECT_EQ(heardClip.Samples(), synth::Tone(synth::Wave::Sine, 440, 0.01f));
    EXPECT_EQ(heardRecipe.made, 1);
    EXPECT_FALSE(silentClip.Made());
    EXPECT_EQ(silentRecipe.made, 0);
}

// The worker takes clips in the order given, those wanted soon first; a clip made meanwhile
// by its first play is not made again.
TEST(ClipPreparer, TakesTheClipsWantedSoonFirst) {
    std::mutex m;
    std::vector<std::string> order;
    std::atomic<bool> started{false}, release{false};
    auto clip = [&](const std::string& name) {
        return AudioClip(name, synth::kRate, [&, name] {
            if (name == "held") {
                started = true;
                while (!release) std::this_thread::yield();
            }
            std::lock_guard<std::mutex> lock(m);
            order.push_back(name);
            return std::vector<float>{0.5f};
        });
    };
    AudioClip held = clip("held"), later = clip("later"), played = clip("played"),
              soon = clip("soon"), soonAfter = clip("soon after");
    {
        ClipPreparer worker;
        worker.Add({held});
        while (!started) std::this_thread::yield();  // the worker is inside "held"
        worker.Add({later, played});
        worker.Add({soon, soonAfter}, true);
        played.Samples();  // its first play comes before the worker gets to it
        release = true;
        while (!later.Made()) std::this_thread::yield();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"played", "held", "soon", "soon after", "later"}));
}

TEST(AudioConvert, ResamplesAndFillsEveryChannel) {
    struct Case {
        int clipRate, outRate;
        SDL_AudioFormat format;
        int channels;
    };
    const Case cases[] = {
        {22050, 44100, AUDIO_S16SYS, 2},
        {44100, 48000, AUDIO_F32SYS, 1},
        {44100, 44100, AUDIO_S16SYS, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " -> " << c.outRate);
        AudioClip clip("tone", c.clipRate,
                       synth::Gain(synth::Tone(synth::Wave::Sine, 441, 0.5f, c.clipRate), 0.5f));
        std::vector<uint8_t> pcm = ConvertClip(clip, c.outRate, c.format, c.channels);

        const bool f32 = c.format == AUDIO_F32SYS;
        const size_t bytesPerSample = f32 ? 4 : 2;
        const size_t frames = pcm.size() / (bytesPerSample * static_cast<size_t>(c.channels));
        // Exactly as long as the clip: a lost tail would end the sound with a click.
        EXPECT_NEAR(static_cast<double>(frames), 0.5 * c.outRate, 1.0);

        auto sample = [&](size_t frame, int ch) -> float {
            size_t at = (frame * static_cast<size_t>(c.channels) + static_cast<size_t>(ch)) *
                        bytesPerSample;
            if (f32) {
                float v;
                std::memcpy(&v, &pcm[at], 4);
                return v;
            }
            int16_t v;
            std::memcpy(&v, &pcm[at], 2);
            return static_cast<float>(v) / 32768.0f;
        };
        float peak = 0;
        int crossings = 0;
        for (size_t f = 1; f < frames; ++f) {
            for (int ch = 1; ch < c.channels; ++ch) ASSERT_EQ(sample(f, ch), sample(f, 0));
            peak = std::max(peak, std::fabs(sample(f, 0)));
            crossings += sample(f - 1, 0) < 0 && sample(f, 0) >= 0;
        }
        EXPECT_NEAR(peak, 0.5f, 0.03f);
        EXPECT_NEAR(crossings, 220.5, 2);  // the pitch survives the change of rate
        float tailPeak = 0;  // and the tone is not delayed out of its last milliseconds
        for (size_t f = frames - frames / 100; f < frames; ++f)
            tailPeak = std::max(tailPeak, std::fabs(sample(f, 0)));
        EXPECT_GT(tailPeak, 0.4f);
    }
    EXPECT_TRUE(ConvertClip(AudioClip(), 44100, AUDIO_S16SYS, 2).empty());
}

}  // namespace
}  // namespace wm
