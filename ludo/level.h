// The computer's levels in Ludo, by the names the menus, the preferences, simulate and the driver
// use, and the stream of random numbers a level draws from: one of its own, apart from the
// game's dice, so that no level ever draws from, reads or reorders them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varnolet::ludo {

enum class Level {
    easy,    // a beginner's legal moves
    classic, // the ordered rules the computer has always played
    hard,    // looks ahead over the dice of its turn and the next
};

inline constexpr std::array<Level, 3> all_levels{Level::easy, Level::classic, Level::hard};

constexpr std::string_view level_name(Level level) {
    switch (level) {
    case Level::easy:
        return "easy";
    case Level::hard:
        return "hard";
    case Level::classic:
        break;
    }
    return "classic";
}

// The level of a name as `level_name` gives it; nothing for any other text.
constexpr std::optional<Level> level_named(std::string_view name) {
    for (const Level level : all_levels) {
        if (level_name(level) == name) {
            return level;
        }
    }
    return std::nullopt;
}

// A level's own random numbers: seeded from the match's seed and the seat, so a match is
// replayed exactly from its seed, and never touching the game's stream of dice.
class LevelStream {
public:
    LevelStream(std::uint64_t match_seed, int seat)
        : state_(match_seed ^ (0xD1B54A32D192ED03ULL * (static_cast<std::uint64_t>(seat) + 1))) {}

    // An integer in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) {
            return min;
        }
        const auto span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
        // Rejection keeps every value equally likely.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t draw = next();
        while (draw >= limit) {
            draw = next();
        }
        return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
    }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }

    std::uint64_t state_;
};

} // namespace varnolet::ludo
