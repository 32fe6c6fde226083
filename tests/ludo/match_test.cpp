// The Ludo match core on its own: the order of the game's draws, the roll's end with the third
// six, the capture decided by cells, the arrival home with its extra roll, and the extra roll
// that survives a pass.
#include "ludo/match.h"
#include "tests/ludo/match_positions.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

namespace ludo = varnolet::ludo;
using varnolet::playerHandle;

// Hands out the given values in order and records each draw's range.
struct ScriptedDraws {
    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;
    int range(int min, int max_exclusive) {
        ranges.emplace_back(min, max_exclusive);
        const int value = values.empty() ? min : values.front();
        if (!values.empty()) {
            values.pop_front();
        }
        return value;
    }
};

using ludo_positions::match_of;
using ludo_positions::place;

TEST(LudoMatch, DrawsOneThresholdPerPlayingSeatThenOneFaceARollForcedOrNot) {
    ludo::Match match = match_of({0, 2});
    ScriptedDraws draws{{3, 5}, {}};
    ludo::start_match(match, 2, draws);
    EXPECT_EQ(match.seats[0].forced_six_roll, 3);
    EXPECT_EQ(match.seats[2].forced_six_roll, 5);
    EXPECT_EQ(match.current, 2);
    // Seat 2 has no token out: its rolls 1 to 6 show the drawn 2, the 7th is the forced six.
    for (int roll = 1; roll <= 7; ++roll) {
        match.phase = playerHandle::strike;
        draws.values.push_back(2);
        EXPECT_EQ(ludo::roll(match, draws), roll == 7 ? 6 : 2) << roll;
        match.seats[2].held.clear();
    }
    EXPECT_EQ(match.seats[2].forced_six_roll, 0);
    // Two thresholds, then exactly one face for each of the seven rolls.
    ASSERT_EQ(draws.ranges.size(), 9U);
    EXPECT_EQ(draws.ranges[0], std::make_pair(3, 6));
    EXPECT_EQ(draws.ranges[8], std::make_pair(1, 7));
}

TEST(LudoMatch, ThreeSixesGiveUpEveryValueAndPassTheTurn) {
    ludo::Match match = match_of({0, 1});
    ludo::Seat& seat = match.seats[0];
    for (const ludo::RollEnd expected :
         {ludo::RollEnd::roll_again, ludo::RollEnd::roll_again, ludo::RollEnd::third_six}) {
        seat.last_roll = 6;
        EXPECT_EQ(ludo::settle_roll(match), expected);
    }
    EXPECT_TRUE(seat.held.empty());
    EXPECT_EQ(match.phase, playerHandle::waiting);
}

struct CaptureCase {
    const char* what;
    int landing;                                // the cell yellow's token lands on
    std::vector<std::pair<int, int>> opponents; // seat and cell of each opponent token
    int captured_seat;                          // -1: nothing is captured
};

class LudoCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(LudoCaptureTest, ExactlyOneOpponentOnACellThatIsNotSafe) {
    const CaptureCase& c = GetParam();
    ludo::Match match = match_of({0, 1, 2, 3});
    std::array<int, 4> next_token{};
    for (const auto& [seat, cell] : c.opponents) {
        place(match, seat, next_token[static_cast<std::size_t>(seat)]++, cell);
    }
    place(match, 0, 1, c.landing); // an own token on the cell is never counted
    place(match, 0, 0, c.landing);
    match.moving = 0;
    match.phase = playerHandle::colliding;
    const ludo::Capture capture = ludo::capture(match);
    EXPECT_EQ(capture.seat, c.captured_seat) << c.what;
    EXPECT_EQ(match.seats[0].extra_roll, c.captured_seat >= 0) << c.what;
    if (c.captured_seat >= 0) {
        const ludo::Seat& victim = match.seats[static_cast<std::size_t>(c.captured_seat)];
        EXPECT_EQ(capture.cell, c.landing);
        EXPECT_FALSE(victim.tokens[0].open) << c.what;
        EXPECT_EQ(victim.tokens[0].cell, ludo::track(c.captured_seat).startIndex) << c.what;
        EXPECT_EQ(victim.tokens_out, 0) << c.what;
    }
    EXPECT_EQ(match.phase, playerHandle::colliding) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LudoCaptureTest,
    ::testing::Values(CaptureCase{"one opponent", 20, {{2, 20}}, 2},
                      CaptureCase{"one opponent and others elsewhere", 20, {{1, 20}, {3, 21}}, 1},
                      CaptureCase{"two of one seat", 20, {{2, 20}, {2, 20}}, -1},
                      CaptureCase{"two of two seats", 20, {{1, 20}, {3, 20}}, -1},
                      CaptureCase{"a safe cell", 22, {{2, 22}}, -1},
                      CaptureCase{"an empty cell", 20, {{2, 19}}, -1}));

TEST(LudoMatch, ArrivalHomeEarnsAnExtraRollThatSurvivesAPass) {
    ludo::Match match = match_of({0, 1});
    ludo::Seat& seat = match.seats[0];
    ludo::Token& token = seat.tokens[0];
    place(match, 0, 0, ludo::home_cell_of(0));
    token.in_home_column = true;
    token.steps_into_home = 2;
    seat.held.push_back(4);
    match.moving = 0;
    match.phase = playerHandle::colliding;
    const ludo::LandingEnd end = ludo::finish_landing(match);
    EXPECT_TRUE(end.arrived_home);
    EXPECT_EQ(end.home_slot, 0);
    EXPECT_TRUE(token.home);
    EXPECT_EQ(seat.tokens_home, 1);
    EXPECT_EQ(seat.tokens_left, 3);
    // A value is left but no token is out: it is given up and the seat rolls again, the extra
    // roll still owed.
    EXPECT_EQ(end.after, ludo::AfterLanding::discard_and_roll);
    EXPECT_EQ(match.phase, playerHandle::strike);
    EXPECT_TRUE(seat.extra_roll);
    // A lone three with no token out passes the turn; the extra roll outlives it and is granted
    // at the end of the seat's next finished move.
    seat.last_roll = 3;
    EXPECT_EQ(ludo::settle_roll(match), ludo::RollEnd::no_move);
    EXPECT_TRUE(seat.extra_roll);
    EXPECT_TRUE(ludo::pass(match));
    EXPECT_EQ(match.current, 1);
    match.current = 0;
    place(match, 0, 1, 10);
    match.moving = 1;
    EXPECT_EQ(ludo::finish_landing(match).after, ludo::AfterLanding::extra_roll);
    EXPECT_FALSE(seat.extra_roll);
    EXPECT_EQ(match.phase, playerHandle::strike);
}

TEST(LudoMatch, PassingSkipsSeatsThatDoNotPlayOneAtATime) {
    ludo::Match match = match_of({0, 2});
    match.phase = playerHandle::waiting;
    EXPECT_FALSE(ludo::pass(match));
    EXPECT_EQ(match.current, 1);
    EXPECT_EQ(match.phase, playerHandle::waiting);
    EXPECT_TRUE(ludo::pass(match));
    EXPECT_EQ(match.current, 2);
    EXPECT_EQ(match.phase, playerHandle::strike);
}

TEST(LudoMatch, LegalMovesAndAPersonsOffer) {
    ludo::Match match = match_of({0, 1});
    ludo::Seat& seat = match.seats[0];
    seat.held.push_back(6);
    EXPECT_EQ(ludo::legal_moves(match).size, 4U); // a six may open any token
    EXPECT_EQ(ludo::person_offer(match).kind, ludo::PersonOffer::offer_all);
    seat.held.clear();
    seat.held.push_back(3);
    place(match, 0, 2, 30);
    const ludo::MoveList moves = ludo::legal_moves(match);
    ASSERT_EQ(moves.size, 1U);
    EXPECT_EQ(moves.tokens[0], 2);
    const ludo::Offer offer = ludo::person_offer(match);
    EXPECT_EQ(offer.kind, ludo::PersonOffer::move_the_only_one);
    EXPECT_EQ(offer.only, 2);
}

} // namespace
