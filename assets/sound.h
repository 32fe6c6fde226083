// The app's own sounds, synthesised in code: the button click, the dice roll, the piece step, the
// ladder climb, the snake slide and the background music loop. Output is deterministic.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace varnolet::assets {

// Mono 16-bit samples.
struct Pcm {
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;

    double seconds() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

// The named clip; empty for an unknown name.
Pcm synthesize(std::string_view clip_name);

// The same, made a piece at a time for a host that cannot spend the whole time at once (a page's
// only thread): each step() does one bounded piece of the work (the music's longest takes a few
// milliseconds), in the order synthesize() does them, so the samples are the same.
class ClipSynthesis {
public:
    explicit ClipSynthesis(std::string_view clip_name);
    ~ClipSynthesis();
    ClipSynthesis(ClipSynthesis&&) noexcept;
    ClipSynthesis& operator=(ClipSynthesis&&) noexcept;

    // Does the next piece; true once there is none left.
    bool step();
    // The clip, made whole first if it is not yet.
    Pcm take();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// The exact length in seconds of synthesize(clip_name), known without synthesising it; 0 for an
// unknown name.
double clip_length(std::string_view clip_name);

// Every clip name synthesize knows: "click", "dice_roll", "step", "ladder", "snake", "music".
std::span<const std::string_view> clip_names();

} // namespace varnolet::assets
