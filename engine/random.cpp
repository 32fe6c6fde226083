// splitmix64 streams: tiny, fast, and the same on every platform.
#include "engine/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

void Random::reseed(std::uint64_t seed) {
    integer_state_ = seed;
    rotation_state_ = seed ^ 0xD1B54A32D192ED03ULL;
    forced_.clear();
    next_forced_ = 0;
}

int Random::forced_range(int min, int max_exclusive) {
    const int value = forced_[next_forced_++];
    if (next_forced_ == forced_.size()) {
        forced_.clear();
        next_forced_ = 0;
    }
    if (value >= min && value < max_exclusive) {
        return value;
    }
    if (on_rejected) {
        on_rejected("rand value " + std::to_string(value) + " is outside the draw's range [" +
                    std::to_string(min) + ", " + std::to_string(max_exclusive) + ")");
    }
    return drawn_range(min, max_exclusive);
}

Vec3 Random::rotation() {
    // Uniform over all rotations (the Haar measure): in the z, x, y order the renderer applies,
    // the measure is cos(x) dx dy dz, so x = asin(2u - 1) with y and z uniform.
    const auto unit = [this] {
        return static_cast<double>(next(rotation_state_) >> 11U) * 0x1.0p-53;
    };
    double x = std::asin(2 * unit() - 1) * 180 / M_PI;
    if (x < 0) {
        x += 360;
    }
    const double y = unit() * 360;
    const double z = unit() * 360;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

} // namespace engine
