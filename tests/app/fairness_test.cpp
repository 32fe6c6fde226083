// The dice are the same for every level: in a match played on the turn steps with the game's own
// stream, the n-th draw depends on the seed and n alone, whatever levels the seats play at and so
// whatever they choose. The forced six is applied on top of a draw, for every seat alike; it
// never adds or removes one. (tests/app/turn_steps_test.cpp holds the scene's rolls to these.)
#include "engine/random.h"
#include "ludo/computer.h"
#include "ludo/level.h"
#include "ludo/match.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ludo = varnolet::ludo;
using ludo::Level;

// The game's stream, with every draw it hands out recorded.
struct RecordedDraws {
    engine::Random stream;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> values;

    int range(int min, int max_exclusive) {
        ranges.emplace_back(min, max_exclusive);
        values.push_back(stream.range(min, max_exclusive));
        return values.back();
    }
};

struct Mix {
    std::vector<int> seats; // playing, in seat order
    std::array<Level, 4> levels;
};

RecordedDraws play(std::uint64_t seed, const Mix& mix) {
    RecordedDraws draws{engine::Random(seed), {}, {}};
    ludo::Match match = ludo::new_match();
    for (const int seat : mix.seats) {
        match.seats[static_cast<std::size_t>(seat)].plays = true;
    }
    for (std::size_t seat = 0; seat < 4; ++seat) {
        match.seats[seat].level = mix.levels[seat];
    }
    ludo::LevelStreams streams = ludo::level_streams(seed);
    ludo::start_match(match, 0, draws);
    for (int step = 0; step < 1'000'000; ++step) {
        if (ludo::computer_step(match, draws, streams) >= 0) {
            break;
        }
    }
    return draws;
}

TEST(Fairness, TheNthDieDependsOnlyOnTheSeedAndN) {
    constexpr Level e = Level::easy;
    constexpr Level c = Level::classic;
    constexpr Level h = Level::hard;
    const std::vector<Mix> mixes{
        {{0, 1, 2, 3}, {c, c, c, c}}, {{0, 1, 2, 3}, {h, c, c, c}}, {{0, 1, 2, 3}, {e, h, e, h}},
        {{0, 1, 2, 3}, {h, h, h, h}}, {{0, 1, 2, 3}, {e, e, e, e}}, {{0, 2}, {h, c, e, c}},
        {{0, 2}, {c, c, h, c}},       {{0, 1, 2}, {e, h, c, c}},
    };
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        for (const Mix& mix : mixes) {
            const RecordedDraws draws = play(seed, mix);
            // One forced-six threshold per playing seat, then one face per roll.
            ASSERT_GT(draws.values.size(), mix.seats.size());
            engine::Random fresh(seed);
            for (std::size_t n = 0; n < draws.values.size(); ++n) {
                const std::pair<int, int> expected_range =
                    n < mix.seats.size() ? std::make_pair(3, 6) : std::make_pair(1, 7);
                ASSERT_EQ(draws.ranges[n], expected_range) << "seed " << seed << " draw " << n;
                ASSERT_EQ(draws.values[n], fresh.range(expected_range.first, expected_range.second))
                    << "seed " << seed << " draw " << n;
            }
        }
    }
}

} // namespace
