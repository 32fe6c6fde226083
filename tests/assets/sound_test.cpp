// Synthesised sounds: lengths known without synthesis, levels below clipping, quiet edges so the
// music loops without a click, and the same samples on every run, made whole or a piece at a time.
#include "assets/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace varnolet::assets {
namespace {

double peak(const Pcm& pcm, std::size_t first, std::size_t last) {
    int best = 0;
    for (std::size_t i = first; i < std::min(last, pcm.samples.size()); ++i) {
        best = std::max(best, std::abs(static_cast<int>(pcm.samples[i])));
    }
    return best / 32768.0;
}

double peak(const Pcm& pcm) {
    return peak(pcm, 0, pcm.samples.size());
}

// Each clip synthesised once for the whole program: the music takes a while in a debug build.
const Pcm& synthesized(std::string_view name) {
    static std::map<std::string, Pcm, std::less<>> cache;
    auto found = cache.find(name);
    if (found == cache.end()) {
        found = cache.emplace(std::string(name), synthesize(name)).first;
    }
    return found->second;
}

TEST(Sound, EveryClipHasItsLengthAndALevelBelowClipping) {
    const struct {
        std::string_view name;
        double shortest;
        double longest;
    } clips[]{{"click", 0.05, 0.08}, {"dice_roll", 0.6, 0.9}, {"step", 0.15, 0.25},
              {"ladder", 0.7, 0.9},  {"snake", 0.8, 1.0},     {"music", 16, 24}};
    const auto names = clip_names();
    EXPECT_EQ(names.size(), std::size(clips));
    for (const auto& clip : clips) {
        EXPECT_NE(std::find(names.begin(), names.end(), clip.name), names.end()) << clip.name;
        const Pcm& pcm = synthesized(clip.name);
        EXPECT_EQ(pcm.sample_rate, 44100);
        EXPECT_DOUBLE_EQ(clip_length(clip.name), pcm.seconds()) << clip.name;
        EXPECT_GE(pcm.seconds(), clip.shortest) << clip.name;
        EXPECT_LE(pcm.seconds(), clip.longest) << clip.name;
        EXPECT_LT(peak(pcm), 0.9) << clip.name;
        EXPECT_GT(peak(pcm), 0.2) << clip.name;
    }
}

TEST(Sound, UnknownClipsAreEmpty) {
    EXPECT_TRUE(synthesize("no_such_clip").samples.empty());
    EXPECT_DOUBLE_EQ(synthesize("").seconds(), 0.0);
    EXPECT_DOUBLE_EQ(clip_length("no_such_clip"), 0.0);
}

TEST(Sound, ClipsStartAndEndAtRest) {
    for (const std::string_view name : clip_names()) {
        const Pcm& pcm = synthesized(name);
        ASSERT_FALSE(pcm.samples.empty()) << name;
        EXPECT_LE(std::abs(static_cast<int>(pcm.samples.front())), 64) << name;
        EXPECT_LE(std::abs(static_cast<int>(pcm.samples.back())), 64) << name;
    }
}

TEST(Sound, MusicLoopsWithoutAClick) {
    const Pcm& music = synthesized("music");
    const std::size_t count = music.samples.size();
    const std::size_t ten_ms = 441;
    // Both sides of the loop point are near silence...
    EXPECT_LT(peak(music, 0, ten_ms), 0.02);
    EXPECT_LT(peak(music, count - ten_ms, count), 0.02);
    // ...while the loop itself plays throughout: no bar is silent.
    const std::size_t bar = count / 8;
    for (std::size_t b = 0; b < 8; ++b) {
        EXPECT_GT(peak(music, b * bar + bar / 4, (b + 1) * bar - bar / 4), 0.1) << "bar " << b;
    }
}

TEST(Sound, SynthesisIsDeterministic) {
    for (const std::string_view name : {"dice_roll", "snake", "music"}) {
        EXPECT_EQ(synthesize(name).samples, synthesized(name).samples) << name;
    }
}

TEST(Sound, MadeAPieceAtATimeAClipIsTheSame) {
    for (const std::string_view name : clip_names()) {
        ClipSynthesis synthesis(name);
        int pieces = 1;
        while (!synthesis.step()) {
            ++pieces;
        }
        EXPECT_EQ(synthesis.take().samples, synthesized(name).samples) << name;
        // The music in many short pieces, every effect in a few.
        if (name == "music") {
            EXPECT_GE(pieces, 50);
        } else {
            EXPECT_LE(pieces, 4) << name;
        }
    }
    // Nothing to make, at once.
    ClipSynthesis unknown("no_such_clip");
    EXPECT_TRUE(unknown.step());
    EXPECT_TRUE(unknown.take().samples.empty());
}

} // namespace
} // namespace varnolet::assets
