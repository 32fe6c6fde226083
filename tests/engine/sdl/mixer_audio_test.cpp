// The desktop audio device on SDL's dummy audio driver: effects and looping music on channels,
// music that waits for its clip, stopping per source, and silence when no device opens.
#include "engine/assets.h"
#include "engine/sdl/mixer_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using engine::sdl::MixerAudio;
using engine::sdl::MonoPcm;

// Plays generated sine clips through MixerAudio and judges what sounds by the number of channels
// SDL_mixer has playing. A synthesizer makes the samples for a clip name, and music asked for
// before its clip exists waits until an update can start it. Sources are plain numbers chosen by
// the tests, and stop() goes by them. The driver is picked through the environment, so it has to
// be set before open().
MonoPcm tone_clip(std::string_view name) {
    MonoPcm pcm;
    const std::size_t length = name == "music" ? 44100 : 4410; // one second, a tenth
    pcm.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        pcm.samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.06));
    }
    return pcm;
}

const engine::sdl::ClipSynthesizer tone = engine::sdl::in_one_piece(tone_clip);

const engine::AudioClip click{"click", 0.1F, 0, false};
const engine::AudioClip music{"music", 1.0F, -1, true};

class MixerAudioTest : public ::testing::Test {
protected:
    // The last argument overwrites an existing value, so each test starts on the dummy driver even
    // after one that named another.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Waits up to a second for the background thread, stepping the device as frames do.
    static void wait_for(MixerAudio& audio, const std::function<bool()>& done) {
        // The condition is tested before the first sleep, so a ready clip costs no wait. Running
        // out of tries reports nothing: the caller has to assert the outcome itself.
        for (int i = 0; i < 100 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio.update();
        }
    }
};

TEST_F(MixerAudioTest, MusicStartsOnceReadyLoopsAndStopsWithItsSource) {
    MixerAudio audio(tone, {"click", "music"});
    // Asked for before the device is open: it waits rather than being lost.
    audio.play(7, music, 0.5F);
    if (!audio.open()) {
        GTEST_SKIP() << "SDL's dummy audio driver did not open: " << SDL_GetError();
    }
    wait_for(audio, [] { return Mix_Playing(-1) > 0; });
    ASSERT_EQ(Mix_Playing(-1), 1) << "the music did not start";
    // The music clip is 1.0 s long, so after 1.1 s a clip played once would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Mix_Playing(-1), 1) << "a looping clip plays on past its length";

    audio.play_one_shot(3, click, 1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stop(7);
    EXPECT_EQ(Mix_Playing(-1), 1) << "stopping the music source leaves the effect";
    audio.stop(3);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, StoppedBeforeItsClipIsReadyMusicNeverStarts) {
    MixerAudio audio(tone, {"click", "music"});
    audio.play(7, music, 0.5F);
    // The request is still waiting here, so the stop has to drop it, with no channel to halt yet.
    audio.stop(7);
    if (!audio.open()) {
        GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }
    // The pause and the update give a forgotten request its chance to start; without them a count
    // of 0 would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    audio.update();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, WithNoDeviceEverythingIsSilentAndSafe) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudio audio(tone, {"click", "music"});
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.is_open());
    audio.play(1, music, 1);
    audio.play_one_shot(2, click, 1);
    audio.update();
    audio.stop(1);
    audio.stop(2);
}

} // namespace

TEST_F(MixerAudioTest, SaysWhenNothingSoundsAndWakesWhenAChannelEnds) {
    MixerAudio audio(tone, {"click"}, MixerAudio::Loading::piece_per_update);
    std::vector<bool> silences;
    // Atomic, as the callback adds to it on the mixing thread while the loop below reads it.
    std::atomic<int> finished = 0;
    audio.on_silence([&silences](bool silent) { silences.push_back(silent); });
    audio.on_channel_finished([&finished] { ++finished; });
    if (!audio.open()) {
        GTEST_SKIP() << "SDL's dummy audio driver did not open: " << SDL_GetError();
    }
    audio.update(); // makes the click
    ASSERT_EQ(silences, std::vector<bool>{true});

    audio.play_one_shot(3, click, 1);
    audio.update();
    EXPECT_EQ(silences, (std::vector<bool>{true, false})) << "busy while the click plays";
    // The tenth of a second ends on the mixing thread, which says so.
    for (int i = 0; i < 100 && finished == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(finished, 1);
    audio.update();
    EXPECT_EQ(silences.back(), true) << "silent again once the click has ended";
}

TEST_F(MixerAudioTest, APiecePerUpdateMakesEachClipOverSeveralFramesAndMusicWaitsForIt) {
    // Every clip takes three pieces: the first two return nothing.
    int calls = 0;
    // Each maker has its own piece count, while calls is shared by them all. The name is copied
    // because the maker runs in later updates, when the string_view's text may be gone.
    const engine::sdl::ClipSynthesizer in_three = [&calls](std::string_view name) {
        return engine::sdl::ClipMaker(
            [&calls, name = std::string(name), piece = 0]() mutable -> std::optional<MonoPcm> {
                ++calls;
                return ++piece < 3 ? std::nullopt : std::optional<MonoPcm>(tone_clip(name));
            });
    };
    MixerAudio audio(in_three, {"music"}, MixerAudio::Loading::piece_per_update);
    audio.play(7, music, 0.5F);
    if (!audio.open()) {
        GTEST_SKIP() << "SDL's dummy audio driver did not open: " << SDL_GetError();
    }
    for (int frame = 1; frame <= 2; ++frame) {
        EXPECT_TRUE(audio.preparing_in_updates());
        audio.update();
        EXPECT_EQ(calls, frame) << "one piece in each update";
        EXPECT_EQ(Mix_Playing(-1), 0) << "the music waits for its last piece";
    }
    audio.update();
    EXPECT_EQ(Mix_Playing(-1), 1) << "and starts with it";
    EXPECT_FALSE(audio.preparing_in_updates());
    // Once the clip is made, a fourth update must not ask its maker again.
    audio.update();
    EXPECT_EQ(calls, 3);
}
