// The computer's levels on the match core: their names, that every level moves only tokens that
// may move and passes only when none may, that Classic through the levels is the ordered rules,
// Easy's spread over the legal moves, and Hard's choices in positions where the answer is plain
// (a capture, a token taken out of danger that Classic leaves in it), made alike whatever the
// seats' forced sixes.
#include "ludo/computer.h"
#include "ludo/hard_search.h"
#include "ludo/level.h"
#include "ludo/match.h"
#include "tests/ludo/match_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

namespace ludo = varnolet::ludo;
using varnolet::playerHandle;

using ludo_positions::match_of;
using ludo_positions::place;

// Yellow to choose for the values held, the value in play first.
void yellow_to_choose(ludo::Match& match, std::initializer_list<int> held) {
    match.current = 0;
    match.phase = playerHandle::thinking;
    for (const int value : held) {
        match.seats[0].held.push_back(value);
    }
    match.seats[0].last_roll = *(held.end() - 1);
}

bool is_legal(const ludo::Match& match, int token) {
    const ludo::MoveList moves = ludo::legal_moves(match);
    return std::find(moves.begin(), moves.end(), token) != moves.end();
}

TEST(LudoLevels, NamesReadBackAndNothingElseIsALevel) {
    for (const ludo::Level level : ludo::all_levels) {
        EXPECT_EQ(ludo::level_named(ludo::level_name(level)), level);
    }
    EXPECT_EQ(ludo::level_name(ludo::Level::classic), "classic");
    for (const char* name : {"", "Hard", "medium", "easy ", "classic,hard"}) {
        EXPECT_FALSE(ludo::level_named(name).has_value()) << name;
    }
}

// Whole matches of every mix of levels, the dice from a stream of the test's own: at each choice
// the level's token is one that may move, and it passes exactly when none may. Classic chooses
// through the levels as its ordered rules do.
TEST(LudoLevels, EveryLevelMovesOnlyATokenThatMayMoveAndPassesOnlyWhenNoneMay) {
    const std::array<std::array<ludo::Level, 4>, 4> mixes{{
        {ludo::Level::hard, ludo::Level::easy, ludo::Level::classic, ludo::Level::hard},
        {ludo::Level::easy, ludo::Level::easy, ludo::Level::easy, ludo::Level::easy},
        {ludo::Level::hard, ludo::Level::hard, ludo::Level::hard, ludo::Level::hard},
        {ludo::Level::classic, ludo::Level::hard, ludo::Level::easy, ludo::Level::classic},
    }};
    int choices = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const auto& levels = mixes[seed % mixes.size()];
        ludo::Match match = match_of({0, 1, 2, 3});
        for (std::size_t seat = 0; seat < 4; ++seat) {
            match.seats[seat].level = levels[seat];
        }
        ludo::LevelStream dice(seed, 99);
        ludo::LevelStreams streams = ludo::level_streams(seed);
        ludo::start_match(match, 0, dice);
        int winner = -1;
        for (int step = 0; step < 200'000 && winner < 0; ++step) {
            if (match.phase == playerHandle::thinking) {
                ludo::LevelStream copy = streams[static_cast<std::size_t>(match.current)];
                const int token = ludo::computer_move(match, copy);
                const bool none = ludo::legal_moves(match).size == 0;
                ASSERT_EQ(token < 0, none) << "seed " << seed << " step " << step;
                ASSERT_TRUE(token < 0 || is_legal(match, token)) << "seed " << seed;
                if (match.seats[static_cast<std::size_t>(match.current)].level ==
                    ludo::Level::classic) {
                    ASSERT_EQ(token, ludo::classic_choice(match).token);
                }
                ++choices;
            }
            winner = ludo::computer_step(match, dice, streams);
        }
        EXPECT_GE(winner, 0) << "seed " << seed;
    }
    EXPECT_GT(choices, 1000);
}

TEST(LudoLevels, EasyTakesEachMovableTokenAndNoOther) {
    ludo::Match match = match_of({0, 2});
    place(match, 0, 0, 10);
    place(match, 0, 1, 20);
    place(match, 0, 2, ludo::home_cell_of(0) - 1);
    match.seats[0].tokens[2].in_home_column = true;
    yellow_to_choose(match, {3}); // token 2 would pass its home cell, token 3 is in the yard
    ludo::LevelStream stream(5, 0);
    std::array<int, 4> taken{};
    for (int call = 0; call < 600; ++call) {
        const int token = ludo::easy_choice(match, stream);
        ASSERT_TRUE(token == 0 || token == 1) << token;
        ++taken[static_cast<std::size_t>(token)];
    }
    EXPECT_GT(taken[0], 200);
    EXPECT_GT(taken[1], 200);
}

TEST(LudoHard, TakesTheOnlyMoveAndPassesWithoutOne) {
    ludo::Match match = match_of({0, 2});
    ludo::LevelStream stream(1, 0);
    yellow_to_choose(match, {3}); // every token in the yard
    EXPECT_EQ(ludo::hard_choice(match, stream), -1);
    place(match, 0, 2, 12);
    EXPECT_EQ(ludo::hard_choice(match, stream), 2);
}

TEST(LudoHard, CapturesARivalFarAlongItsLap) {
    ludo::Match match = match_of({0, 1});
    place(match, 0, 0, 30);
    place(match, 0, 1, 6);
    place(match, 1, 0, 10); // blue, 48 steps along its lap: four ahead of yellow's second token
    match.seats[1].tokens[0].lap_wrapped = true;
    yellow_to_choose(match, {4});
    ludo::LevelStream stream(1, 0);
    EXPECT_EQ(ludo::hard_choice(match, stream), 1);
}

// A blue token two behind yellow's second token; either yellow token reaches a safe cell with
// the five. Classic's safe-cell rule takes the first, which is safe already; Hard takes the one
// in danger out of it.
TEST(LudoHard, TakesATokenOutOfDangerWhereClassicLeavesIt) {
    ludo::Match match = match_of({0, 1});
    place(match, 0, 0, 9);
    place(match, 0, 1, 30);
    place(match, 1, 0, 28);
    yellow_to_choose(match, {5});
    EXPECT_EQ(ludo::classic_choice(match).token, 0);
    ludo::LevelStream stream(1, 0);
    EXPECT_EQ(ludo::hard_choice(match, stream), 1);
    // The position behind the choice: worth more with the token safe.
    ludo::Match safe = match;
    safe.seats[0].tokens[1].cell = 35;
    ludo::Match left = match;
    left.seats[0].tokens[0].cell = 14;
    EXPECT_GT(ludo::hard_evaluation(safe, 0), ludo::hard_evaluation(left, 0));
}

// Hard does not know when a seat's forced six comes: its choices are the same whatever the
// thresholds and the rolls counted toward them.
TEST(LudoHard, ChoosesAlikeWhateverTheForcedSixes) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        ludo::Match match = match_of({0, 1, 2, 3});
        for (ludo::Seat& seat : match.seats) {
            seat.level = ludo::Level::hard;
        }
        ludo::LevelStream dice(seed, 99);
        ludo::LevelStreams streams = ludo::level_streams(seed);
        ludo::start_match(match, 0, dice);
        for (int step = 0; step < 3000; ++step) {
            if (match.phase == playerHandle::thinking) {
                ludo::Match other = match;
                for (ludo::Seat& seat : other.seats) {
                    seat.forced_six_roll = seat.forced_six_roll == 0 ? 4 : 0;
                    seat.rolls_in_yard += 3;
                }
                ludo::LevelStream first = streams[0];
                ludo::LevelStream second = streams[0];
                ASSERT_EQ(ludo::hard_choice(match, first), ludo::hard_choice(other, second))
                    << "seed " << seed << " step " << step;
            }
            if (ludo::computer_step(match, dice, streams) >= 0) {
                break;
            }
        }
    }
}

} // namespace
