// The Ludo rules on plain values, with no scene: the track the board sets up, the commit
// arithmetic around the wrap and the home column, what follows a roll and a landing, a person's
// offer, the victory texts, and the computer's ordered choice of a token.
#include "ludo/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using varnolet::ludo::AfterLanding;
using varnolet::ludo::AfterRoll;
using varnolet::ludo::CommitResult;
using varnolet::ludo::ComputerRule;
using varnolet::ludo::PersonOffer;
using varnolet::ludo::SeatTrack;
using varnolet::ludo::Token;
namespace ludo = varnolet::ludo;

// Yellow and blue cover the two shapes of a lap: yellow's runs straight from 1 to 51, while blue's
// passes 51, goes on from 0 and ends on 12, below its own start.
constexpr SeatTrack yellow = ludo::seat_tracks[0]; // 1 .. 51, home column 52 .. 57
constexpr SeatTrack blue = ludo::seat_tracks[1];   // 14 .. 12, home column 58 .. 63

// Fields not set here keep their defaults. past_wrap matters because endIndex ends a lap once
// lap_wrapped is set: a wrapped blue token on 10 with a five stops on 12, while an unwrapped one
// on 8 with a six walks past 12 to 14.
Token open_at(int cell, bool past_wrap = false) {
    Token token;
    token.open = true;
    token.cell = cell;
    token.lap_wrapped = past_wrap;
    return token;
}

Token in_yard(const SeatTrack& seat) {
    return ludo::token_in_yard(seat);
}

// Sets the flags of a token that has finished its lap and gone in. The 1 in steps_into_home is a
// marker: the commit cases expect it back unchanged, so a move inside the column must not rewrite
// it.
Token in_home_column(int cell) {
    Token token = open_at(cell, true);
    token.in_home_column = true;
    token.lap_complete = true;
    token.steps_into_home = 1;
    return token;
}

// Pins the board's constants for every seat, because the tests below write their cells as plain
// numbers. The ring's 52 cells and four home columns of six make 52 + 4 * 6 = 76.
TEST(LudoTrack, EveryLapRunsFiftyOneCellsThenSixHomeCellsOfItsOwn) {
    EXPECT_EQ(ludo::cell_count, 76);
    for (std::size_t seat = 0; seat < ludo::seat_tracks.size(); ++seat) {
        const SeatTrack& track = ludo::seat_tracks[seat];
        EXPECT_EQ(track.startIndex, 1 + 13 * static_cast<int>(seat)) << seat;
        // Adding ring_length first keeps the remainder from going negative when a lap wraps: blue
        // gives 12 - 14 + 52 = 50, and yellow 51 - 1 + 52 = 102, which also leaves 50. Fifty steps
        // from the first cell to the last make 51 cells.
        EXPECT_EQ((track.endIndex - track.startIndex + ludo::ring_length) % ludo::ring_length, 50)
            << seat;
        // Seat 1 gets 52 + 6 = 58, and its home cell is the sixth of the column, 63. The last
        // seat's column ends on 75, the highest index below cell_count.
        EXPECT_EQ(track.startHome, ludo::ring_length + 6 * static_cast<int>(seat)) << seat;
        EXPECT_EQ(ludo::home_cell(track.startHome), track.startHome + 5) << seat;
        EXPECT_TRUE(ludo::is_safe_cell(track.startIndex)) << seat;
        EXPECT_GE(track.endIndex, 7) << seat; // the split's quotient is then always 1
        // The computer's rules assume a closed token's start cell plus a roll is never a safe
        // cell nor its home cell.
        for (int value = 1; value <= 6; ++value) {
            EXPECT_FALSE(ludo::is_safe_cell(track.startIndex + value)) << seat << " " << value;
            EXPECT_NE(track.startIndex + value, ludo::home_cell(track.startHome)) << seat;
        }
    }
    EXPECT_FALSE(ludo::lap_wraps(yellow.startIndex));
    EXPECT_TRUE(ludo::lap_wraps(blue.startIndex));
}

TEST(LudoTrack, SafeCellsAreTheEightStars) {
    int safe = 0;
    // The range runs one past the board at both ends, so -1 and 76 are asked too and must be
    // answered as not safe.
    for (int cell = -1; cell <= ludo::cell_count; ++cell) {
        safe += ludo::is_safe_cell(cell) ? 1 : 0;
    }
    EXPECT_EQ(safe, 8);
    // The list and the total depend on each other: these eight are safe and the total is eight, so
    // no other cell in the loop above can be. The total alone would miss a star that had moved.
    for (const int cell : {1, 9, 14, 22, 27, 35, 40, 48}) {
        EXPECT_TRUE(ludo::is_safe_cell(cell)) << cell;
        EXPECT_FALSE(ludo::captures_on(cell)) << cell;
    }
    EXPECT_TRUE(ludo::captures_on(23));
}

TEST(LudoTrack, WalksWrapAfterCell51OnlyWhereTheLapDoes) {
    // The first argument is a raw index that may have run past the ring, so 52 becomes 52 - 52 =
    // 0. The flag turns the wrap off for a finished lap; without it blue's home cell 59 would be
    // folded back to 7.
    EXPECT_EQ(ludo::walk_cell(52, false, blue.startIndex), 0);
    EXPECT_EQ(ludo::walk_cell(53, false, blue.startIndex), 1);
    EXPECT_EQ(ludo::walk_cell(51, false, blue.startIndex), 51);
    EXPECT_EQ(ludo::walk_cell(52, false, yellow.startIndex), 52); // yellow never wraps
    EXPECT_EQ(ludo::walk_cell(59, true, blue.startIndex), 59);    // a lap walking home
    // Stepping back from 0 has to come round to 51, not to -1, which is no cell.
    EXPECT_EQ(ludo::ring_cell_before(1), 0);
    EXPECT_EQ(ludo::ring_cell_before(0), 51);
}

// The defaults describe a plain move that neither wraps nor ends the lap. The rows fill the fields
// by position, so a row that expects only lap_wrapped must still write out 0 and false before it.
struct CommitCase {
    const char* what;
    SeatTrack seat;
    Token before;
    int value;
    CommitResult result;
    int cell;
    // The cell the token's walk starts from. It is the cell held before the commit, except on
    // opening, where it equals the start cell and there is no distance to walk.
    int walk_from;
    int steps_into_home = 0;
    bool lap_complete = false;
    bool lap_wrapped = false;
};

class CommitTest : public ::testing::TestWithParam<CommitCase> {};

TEST_P(CommitTest, PlacesTheToken) {
    const CommitCase& c = GetParam();
    // commit_move changes the token in place, so it works on a copy and c.before stays available
    // for the comparison at the end.
    Token token = c.before;
    const ludo::Commit commit = ludo::commit_move(token, c.seat, c.value);
    EXPECT_EQ(commit.result, c.result) << c.what;
    EXPECT_TRUE(token.open) << c.what;
    EXPECT_EQ(token.cell, c.cell) << c.what;
    EXPECT_EQ(commit.walk_from, c.walk_from) << c.what;
    EXPECT_EQ(token.steps_into_home, c.steps_into_home) << c.what;
    EXPECT_EQ(token.lap_complete, c.lap_complete) << c.what;
    EXPECT_EQ(token.lap_wrapped, c.lap_wrapped) << c.what;
    // A commit leaves this flag alone even when the lap ends in it. Going into the column is a
    // separate step, done on landing by enter_home_column, so the walk to endIndex comes first.
    EXPECT_EQ(token.in_home_column, c.before.in_home_column) << c.what;
}

// Blue on 50 with a four reaches 54, and 54 - 52 = 2. Yellow on 49 with a six would reach 55, so
// it stops on 51 and keeps 55 - 51 = 4 steps; blue on 10 with a five stops on 12 and keeps 3.
// Landing exactly on endIndex keeps 0 and leaves lap_complete unset. In the column 60 + 3 = 63 is
// accepted, while 60 + 4 = 64 passes the home cell and leaves the token where it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, CommitTest,
    ::testing::Values(
        CommitCase{"a closed token opens onto its start cell whatever the value", blue,
                   in_yard(blue), 3, CommitResult::opened, 14, 14},
        CommitCase{"an open token moves by the value", blue, open_at(20), 5, CommitResult::moved,
                   25, 20},
        CommitCase{"past 51 the ring wraps and the lap is marked", blue, open_at(50), 4,
                   CommitResult::moved, 2, 50, 0, false, true},
        CommitCase{"onto 51 it does not wrap", blue, open_at(49), 2, CommitResult::moved, 51, 49},
        CommitCase{"exactly past 51 it lands on 0", blue, open_at(51), 1, CommitResult::moved, 0,
                   51, 0, false, true},
        CommitCase{"the lap that never wraps stops on 51 with the rest for the home column", yellow,
                   open_at(49, true), 6, CommitResult::moved, 51, 49, 4, true, true},
        CommitCase{"past endIndex after the wrap it stops there", blue, open_at(10, true), 5,
                   CommitResult::moved, 12, 10, 3, true, true},
        CommitCase{"exactly onto endIndex it stays on the ring", blue, open_at(10, true), 2,
                   CommitResult::moved, 12, 10, 0, false, true},
        CommitCase{"before the wrap endIndex is only a cell", blue, open_at(8), 6,
                   CommitResult::moved, 14, 8},
        CommitCase{"in the home column onto the home cell", blue, in_home_column(60), 3,
                   CommitResult::moved, 63, 60, 1, true, true},
        CommitCase{"in the home column past the home cell: refused", blue, in_home_column(60), 4,
                   CommitResult::refused, 60, 60, 1, true, true}));

TEST(LudoLanding, AStopOnEndIndexGoesOnIntoTheHomeColumn) {
    Token token = open_at(12, true);
    token.lap_complete = true;
    token.steps_into_home = 3;
    ASSERT_TRUE(ludo::enters_home_column(token));
    // The first of the kept steps is the one onto startHome itself, so three steps end on 58 + 3 -
    // 1 = 60. The return value is the start of that walk, not the cell reached.
    EXPECT_EQ(ludo::enter_home_column(token, blue.startHome), 58); // where its walk starts
    EXPECT_EQ(token.cell, 60);
    EXPECT_TRUE(token.in_home_column);
    EXPECT_FALSE(ludo::enters_home_column(token)); // the next landing finds it finished
    // With the column flag cleared again, zero steps must be enough for the answer no: a token
    // that landed exactly on endIndex has nothing left to walk and waits there for a later move.
    token.steps_into_home = 0;
    token.in_home_column = false;
    EXPECT_FALSE(ludo::enters_home_column(token));
}

// The first flag decides whether the count matters. When it is set, a count of 1 leads to choose
// whatever the last flag says. When it is clear, even a count of 2 does not, and the last flag
// alone picks between extra_roll and pass.
TEST(LudoLanding, NextPhase) {
    EXPECT_EQ(ludo::after_landing(true, 1, false), AfterLanding::choose);
    EXPECT_EQ(ludo::after_landing(true, 1, true), AfterLanding::choose);
    EXPECT_EQ(ludo::after_landing(true, 0, true), AfterLanding::discard_and_roll);
    EXPECT_EQ(ludo::after_landing(false, 2, true), AfterLanding::extra_roll);
    EXPECT_EQ(ludo::after_landing(false, 2, false), AfterLanding::pass);
}

TEST(LudoRoll, TheForcedSixComesOncePerMatchWhileNoTokenIsOut) {
    // The first argument counts the rolls already made, so 3 asks about the fourth roll and 4
    // about the fifth.
    EXPECT_FALSE(ludo::forces_six(3, 3, 0)); // the fifth roll is forced with randomNO 3
    EXPECT_TRUE(ludo::forces_six(4, 3, 0));
    EXPECT_FALSE(ludo::forces_six(4, 3, 1)); // a token is out
    // A randomNO of 0 switches the forced six off, however many rolls have gone by without a token
    // coming out.
    EXPECT_FALSE(ludo::forces_six(9, 0, 0)); // already given
}

TEST(LudoRoll, WhatFollowsARoll) {
    EXPECT_EQ(ludo::after_roll(6, 1, 0), AfterRoll::roll_again);
    EXPECT_EQ(ludo::after_roll(6, 2, 3), AfterRoll::roll_again);
    EXPECT_EQ(ludo::after_roll(6, 3, 3), AfterRoll::pass); // the third six voids the turn
    EXPECT_EQ(ludo::after_roll(3, 1, 0), AfterRoll::pass); // a lone three with no token out
    // Two values are held here, and a second roll follows a six, so the earlier six can still open
    // a token although none is out.
    EXPECT_EQ(ludo::after_roll(3, 2, 0), AfterRoll::choose);
    EXPECT_EQ(ludo::after_roll(3, 1, 1), AfterRoll::choose);
}

TEST(LudoChoice, PersonOffer) {
    // value, open tokens, tokens not home, open tokens that can move
    EXPECT_EQ(ludo::person_offer(6, 0, 4, 0), PersonOffer::offer_all);
    EXPECT_EQ(ludo::person_offer(6, 1, 4, 1), PersonOffer::offer_all); // a closed one may open
    EXPECT_EQ(ludo::person_offer(6, 4, 4, 1), PersonOffer::move_the_only_one);
    // Tokens not home minus open tokens gives those still in the yard. Here 2 - 2 = 0, so even a
    // six has nothing to open, and with no open token able to move the turn passes.
    EXPECT_EQ(ludo::person_offer(6, 2, 2, 0), PersonOffer::pass);
    EXPECT_EQ(ludo::person_offer(3, 2, 4, 1), PersonOffer::move_the_only_one);
    EXPECT_EQ(ludo::person_offer(4, 1, 4, 0), PersonOffer::pass);
    EXPECT_EQ(ludo::person_offer(3, 2, 4, 2), PersonOffer::offer_open);
    // Having no open token is treated differently from having one that is stuck: the former still
    // gives offer_open, the latter passes, as with the four above.
    EXPECT_EQ(ludo::person_offer(3, 0, 4, 0), PersonOffer::offer_open);
    // The flag tells whether the touched token is open. A closed one can be picked with a six
    // alone, an open one with other values too.
    EXPECT_TRUE(ludo::may_choose_by_touch(6, false));
    EXPECT_FALSE(ludo::may_choose_by_touch(5, false));
    EXPECT_TRUE(ludo::may_choose_by_touch(5, true));
}

TEST(LudoVictory, Picture) {
    struct Case {
        bool against_computer;
        bool person;
        std::size_t picture;
    };
    // Picture 1 appears when a computer wins against a person. A person's win gives picture 0
    // whether or not computers take part.
    for (const Case& c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 0}}) {
        EXPECT_EQ(ludo::victory_picture(c.against_computer, c.person), c.picture);
    }
    EXPECT_FALSE(ludo::has_won(3));
    EXPECT_TRUE(ludo::has_won(4));
}

// The computer plays blue (start 14, home cell 63); opponents' closed tokens stand on their start
// cells 27 (red), 40 (green) and 1 (yellow).
struct ComputerCase {
    // Text for the failure message only; the rule that is compared is chosen_by.
    const char* rule;
    std::vector<Token> tokens;
    // In the order rolled, so the last value is the latest roll. The test reads held.back(), so a
    // row must hold at least one value.
    std::vector<int> held;
    ComputerRule chosen_by;
    // Index into tokens of the expected choice, or -1 when the computer should pass.
    int token;
    std::vector<Token> next_seat{}; // red, the first opponent in turn order
    std::vector<Token> far_seat{};  // yellow, the last
    std::vector<int> logged{};
    // Handed to the turn as it stands, not counted from tokens. With one token open, 1 says that
    // none is left in the yard, while 4 says that some are.
    int totalpuck = 4;
    int chips = -1; // the chips shown; -1: one per held value
};

class ComputerChoiceTest : public ::testing::TestWithParam<ComputerCase> {};

// A seat's four tokens: the listed ones, then tokens that have already reached home.
ludo::SeatTokens seat_of(const std::vector<Token>& listed, int home_cell) {
    // Filling first and copying over the front keeps each listed token at its own index, which the
    // expected choice relies on. A list must not exceed four tokens, or the copy would run past
    // the array. An empty list gives a seat that is wholly home and so offers nothing to capture
    // or chase.
    ludo::SeatTokens tokens;
    Token home = open_at(home_cell, true);
    home.home = true;
    tokens.fill(home);
    std::copy(listed.begin(), listed.end(), tokens.begin());
    return tokens;
}

TEST_P(ComputerChoiceTest, TakesTheFirstRuleThatApplies) {
    const ComputerCase& c = GetParam();
    // Counts the listed tokens alone. The ones seat_of adds are open as well, but they are home
    // and must not be counted as out.
    int open = 0;
    for (const Token& token : c.tokens) {
        open += token.open ? 1 : 0;
    }
    const ludo::SeatTokens own = seat_of(c.tokens, 63);
    const ludo::SeatTokens red = seat_of(c.next_seat, 69);
    // Green keeps all four tokens in its yard in every row, so cell 40 is always occupied by an
    // opponent. The row that captures a closed token needs this: 36 + 4 = 40.
    const ludo::SeatTokens green =
        seat_of(std::vector<Token>(4, in_yard(ludo::seat_tracks[3])), 75);
    const ludo::SeatTokens yellow_seat = seat_of(c.far_seat, 57);
    ludo::ComputerTurn turn;
    // The turn holds pointers to these local seats, so they must stay alive until computer_choice
    // has returned.
    turn.tokens = &own;
    // Turn order after blue. The chase distances are expected in this same order, red's before
    // yellow's.
    turn.opponents = {&red, &green, &yellow_seat};
    turn.held = c.held;
    turn.chips = c.chips < 0 ? c.held.size() : static_cast<std::size_t>(c.chips);
    turn.count = c.held.back();
    turn.openPuckCount = open;
    turn.totalpuck = c.totalpuck;
    turn.endHome = 63;
    const ludo::ComputerChoice choice = ludo::computer_choice(turn);
    EXPECT_EQ(choice.rule, c.chosen_by) << c.rule;
    EXPECT_EQ(choice.token, c.token) << c.rule;
    // Compares length as well as order, so a row that lists no distances also checks that none
    // were logged.
    EXPECT_EQ(std::vector<int>(choice.chase_distances.begin(), choice.chase_distances.end()),
              c.logged)
        << c.rule;
}

const Token closed = in_yard(blue);

// Most rows let two rules compete. With a three, 20 + 3 = 23 captures red although 60 + 3 = 63
// would bring a token home. Sums count for home: 55 + 6 + 2 = 63 and 49 + 6 + 6 + 2 = 63, but with
// one chip shown the first sum is not tried. Red on 44 is 4 ahead of 40, so it is chased after a
// three but not after a latest roll of six. A wrapped token on 5 counts as nearer home than an
// unwrapped one on 40.
INSTANTIATE_TEST_SUITE_P(
    Rules, ComputerChoiceTest,
    ::testing::Values(ComputerCase{"capture before home",
                                   {in_home_column(60), open_at(20)},
                                   {3},
                                   ComputerRule::capture,
                                   1,
                                   {open_at(23)}},
                      ComputerCase{"capture counts a closed opponent on its start cell",
                                   {open_at(36), open_at(30)},
                                   {4},
                                   ComputerRule::capture,
                                   0},
                      ComputerCase{"capture even onto a safe cell",
                                   {open_at(18), open_at(30)},
                                   {4},
                                   ComputerRule::capture,
                                   0,
                                   {open_at(22)}},
                      ComputerCase{"no capture by a token that cannot move",
                                   {in_home_column(62), open_at(30)},
                                   {2},
                                   ComputerRule::nearest_to_home,
                                   1,
                                   {open_at(64)}},
                      ComputerCase{"home before the safe cell",
                                   {open_at(19), in_home_column(60)},
                                   {3},
                                   ComputerRule::home,
                                   1},
                      ComputerCase{"home with both values held",
                                   {open_at(30), open_at(55)},
                                   {6, 2},
                                   ComputerRule::home,
                                   1},
                      ComputerCase{"home with all three values held",
                                   {open_at(30), open_at(49)},
                                   {6, 6, 2},
                                   ComputerRule::home,
                                   1},
                      ComputerCase{"home sums only with two or three chips",
                                   {open_at(30), open_at(55)},
                                   {6, 2},
                                   ComputerRule::nearest_to_home,
                                   1,
                                   {},
                                   {},
                                   {},
                                   4,
                                   1},
                      ComputerCase{"safe cell before opening",
                                   {open_at(16), open_at(30), closed, closed},
                                   {6},
                                   ComputerRule::safe_cell,
                                   0},
                      ComputerCase{"no safe-cell rule with one out: a six opens",
                                   {open_at(16), closed, closed},
                                   {6},
                                   ComputerRule::opening,
                                   1},
                      ComputerCase{"the safe-cell rule with one out and none left in the yard",
                                   {open_at(16)},
                                   {6},
                                   ComputerRule::safe_cell,
                                   0,
                                   {},
                                   {},
                                   {},
                                   1},
                      ComputerCase{"last movable with one out",
                                   {closed, closed, open_at(30), closed},
                                   {3},
                                   ComputerRule::last_movable,
                                   2},
                      ComputerCase{"one out that would pass home: pass",
                                   {in_home_column(61), closed},
                                   {5},
                                   ComputerRule::pass,
                                   -1},
                      ComputerCase{"chase an opponent one to five ahead, beyond the roll",
                                   {open_at(30), open_at(40)},
                                   {3},
                                   ComputerRule::chase,
                                   1,
                                   {open_at(44)},
                                   {},
                                   {4}},
                      ComputerCase{"chase logs the first token ahead of each opponent seat",
                                   {open_at(30), open_at(40)},
                                   {1},
                                   ComputerRule::chase,
                                   1,
                                   {open_at(44), open_at(43)},
                                   {open_at(42)},
                                   {4, 2}},
                      ComputerCase{"no chase within the latest roll",
                                   {open_at(31), open_at(40)},
                                   {5, 6},
                                   ComputerRule::nearest_to_home,
                                   1,
                                   {open_at(44)}},
                      ComputerCase{"nearest to home counts the lap",
                                   {open_at(40), open_at(5, true)},
                                   {1},
                                   ComputerRule::nearest_to_home,
                                   1},
                      ComputerCase{"nearest to home: the earlier token wins a tie",
                                   {open_at(30), open_at(30)},
                                   {2},
                                   ComputerRule::nearest_to_home,
                                   0},
                      ComputerCase{"two out and none can move: pass",
                                   {in_home_column(62), in_home_column(61)},
                                   {5},
                                   ComputerRule::pass,
                                   -1},
                      ComputerCase{"a value no die shows reaches no cell: pass",
                                   {open_at(20), open_at(30)},
                                   {64},
                                   ComputerRule::pass,
                                   -1,
                                   {open_at(21)}}));

} // namespace
