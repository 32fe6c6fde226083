// Seedable random numbers in two separate streams: integer draws (the game's decisions) and
// rotation draws (the look of a spinning dice). Because the streams are separate, a seed gives
// the same decisions whatever the frame step, however many frames a dice spins.
#pragma once

#include "engine/math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // An integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive);
    // The Euler angles (degrees) of a uniformly random rotation.
    Vec3 rotation();

    // The next integer draws return these values, in order, whatever draws them. A value outside
    // the range of the draw that takes it is reported through `on_rejected` and that draw is
    // random.
    void force_next(int value) { forced_.push_back(value); }
    std::size_t forced_pending() const { return forced_.size(); }
    std::function<void(const std::string&)> on_rejected;

private:
    static std::uint64_t next(std::uint64_t& state);
    std::uint64_t integer_state_ = 0;
    std::uint64_t rotation_state_ = 0;
    std::deque<int> forced_;
};

} // namespace engine
