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
}

std::uint64_t Random::next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

int Random::range(int min, int max_exclusive) {
    if (!forced_.empty()) {
        const int value = forced_.front();
        forced_.pop_front();
        if (value >= min && value < max_exclusive) {
            return value;
        }
        if (on_rejected) {
            on_rejected("rand value " + std::to_string(value) + " is outside the draw's range [" +
                        std::to_string(min) + ", " + std::to_string(max_exclusive) + ")");
        }
    }
    if (max_exclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = next(integer_state_);
    while (draw >= limit) {
        draw = next(integer_state_);
    }
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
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
