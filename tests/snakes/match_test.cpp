// The Snakes and Ladders match core on its own: the void roll past the last square, the jump, and
// the end of a race against the computer and among people.
#include "snakes/match.h"

#include <gtest/gtest.h>

namespace {

namespace snakes = varnolet::snakes;
using varnolet::playerHandle;

// Runs the match rules without an engine, with Face as a die that gives the same value whatever
// range is asked for. A test takes a started match from race, sets squares, phase or current seat
// directly, and then calls the step under test. The steps act on the current seat, which is seat 0
// after race, and report through return values and the match itself.
struct Face {
    int value;
    int range(int /*min*/, int /*max_exclusive*/) const { return value; }
};

snakes::Match race(int players) {
    snakes::Match match;
    for (int seat = 0; seat < players; ++seat) {
        match.seats[static_cast<std::size_t>(seat)].plays = true;
    }
    snakes::start_match(match, 0);
    return match;
}

TEST(SnakesMatch, ARollPastTheLastSquareIsVoid) {
    snakes::Match match = race(2);
    match.seats[0].square = 95;
    Face six{6};
    EXPECT_EQ(snakes::roll(match, six), 6);
    // The roll adds to the square at once, 95 + 6 = 101, and settling takes it back to 95 and ends
    // the turn.
    EXPECT_EQ(match.seats[0].square, 101);
    EXPECT_TRUE(snakes::settle_roll(match));
    EXPECT_EQ(match.seats[0].square, 95);
    EXPECT_EQ(match.phase, playerHandle::waiting);
    // The void roll left the phase at waiting, so strike is restored by hand. Now 94 + 6 = 100 is
    // exact and the move goes ahead.
    match.phase = playerHandle::strike;
    match.seats[0].square = 94;
    snakes::roll(match, six);
    EXPECT_FALSE(snakes::settle_roll(match));
    EXPECT_EQ(match.phase, playerHandle::movement);
}

TEST(SnakesMatch, ALandingOnAStartSquareSlidesToItsEnd) {
    snakes::Match match = race(2);
    for (const snakes::Jump& jump : snakes::jumps()) {
        match.seats[0].square = jump.from;
        const snakes::Jump* taken = snakes::jump(match);
        ASSERT_NE(taken, nullptr) << jump.from;
        EXPECT_EQ(match.seats[0].square, jump.to);
        // The seat now stands on the jump's end, so this second call looks for a jump starting
        // there.
        EXPECT_EQ(snakes::jump(match), nullptr) << "jumps never chain";
    }
    match.seats[0].square = 50;
    EXPECT_EQ(snakes::jump(match), nullptr);
}

TEST(SnakesMatch, AgainstTheComputerTheFirstFinisherWins) {
    snakes::Match match = race(3);
    match.seats[0].square = 99;
    EXPECT_FALSE(snakes::at_finish(match));
    EXPECT_FALSE(snakes::finish_race(match, true).finished);
    match.seats[0].square = 100;
    EXPECT_TRUE(snakes::at_finish(match));
    const snakes::Finish finish = snakes::finish_race(match, true);
    EXPECT_TRUE(finish.finished);
    EXPECT_TRUE(match.over);
    // Against the computer the winner keeps its seat in play, unlike a finisher among people.
    EXPECT_TRUE(match.seats[0].plays);
    snakes::end_move(match);
    EXPECT_EQ(match.phase, playerHandle::waiting);
}

TEST(SnakesMatch, AmongPeopleFinishersLeaveUntilOneSeatIsLeft) {
    snakes::Match match = race(3);
    for (const int seat : {1, 0}) {
        match.current = seat;
        match.seats[static_cast<std::size_t>(seat)].square = 100;
        const snakes::Finish finish = snakes::finish_race(match, false);
        EXPECT_TRUE(finish.finished);
        EXPECT_EQ(finish.place, seat == 1 ? 1 : 2);
        EXPECT_FALSE(match.seats[static_cast<std::size_t>(seat)].plays);
        // After seat 1 finishes two seats still play; after seat 0 only seat 2 does, which ends
        // the match.
        EXPECT_EQ(match.over, seat == 0);
    }
    // The pass now goes from seat 0 past seat 1 to seat 2, the last one left.
    match.current = 0;
    // Each call moves one seat: the first stops on seat 1, which no longer plays, and returns
    // false.
    EXPECT_FALSE(snakes::pass(match));
    EXPECT_TRUE(snakes::pass(match));
    EXPECT_EQ(match.current, 2);
}

} // namespace
