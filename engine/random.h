// Seedable random numbers in two separate streams: integer draws (the game's decisions) and
// rotation draws (the look of a spinning dice). Because the streams are separate, a seed gives
// the same decisions whatever the frame step, however many frames a dice spins.
#pragma once

#include "engine/math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // An integer in [min, max_exclusive); min when the range is empty. Inline, so that a draw
    // with a fixed range (a die face) costs no division.
    int range(int min, int max_exclusive) {
        if (next_forced_ < forced_.size()) {
            return forced_range(min, max_exclusive);
        }
        return drawn_range(min, max_exclusive);
    }
    // The Euler angles (degrees) of a uniformly random rotation.
    Vec3 rotation();

    // The next integer draws return these values, in order, whatever draws them. A value outside
    // the range of the draw that takes it is reported through `on_rejected` and that draw is
    // random.
    void force_next(int value) { forced_.push_back(value); }
    std::size_t forced_pending() const { return forced_.size() - next_forced_; }
    std::function<void(const std::string&)> on_rejected;

private:
    static std::uint64_t next(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
    int drawn_range(int min, int max_exclusive) {
        if (max_exclusive <= min) {
            return min;
        }
        const auto span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
        // Rejection keeps every value equally likely.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t draw = next(integer_state_);
        while (draw >= limit) {
            draw = next(integer_state_);
        }
        return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
    }
    // The next forced value, or a drawn one when it lies outside the range.
    int forced_range(int min, int max_exclusive);
    std::uint64_t integer_state_ = 0;
    std::uint64_t rotation_state_ = 0;
    // Values handed in for the next draws, from `next_forced_` on; emptied once all are taken.
    // A vector allocates nothing until a value is handed in, and simulate makes a stream for
    // every match.
    std::vector<int> forced_;
    std::size_t next_forced_ = 0;
};

} // namespace engine
