// The Snakes and Ladders rules on plain values, with no scene: the board's numbering, the jump
// table, the void roll past the last square, and the win and ranking texts.
#include "snakes/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

namespace snakes = varnolet::snakes;
using snakes::BoardCell;
using snakes::Jump;

TEST(Board, CellsRunInASerpentineFromTheBottomLeft) {
    for (const auto& [square, column, row] :
         {std::tuple{1, 0, 0}, std::tuple{10, 9, 0}, std::tuple{11, 9, 1}, std::tuple{20, 0, 1},
          std::tuple{21, 0, 2}, std::tuple{35, 5, 3}, std::tuple{99, 1, 9}, std::tuple{100, 0, 9},
          std::tuple{0, -1, -1}, std::tuple{101, -1, -1}}) {
        const BoardCell cell = snakes::board_cell(square);
        EXPECT_EQ(cell.column, column) << square;
        EXPECT_EQ(cell.row, row) << square;
    }
}

TEST(Board, SixLaddersClimbAndEightSnakesSlideAndNoneChains) {
    int ladders = 0;
    int snakes_down = 0;
    for (const Jump& jump : snakes::jumps()) {
        ladders += jump.ladder ? 1 : 0;
        snakes_down += jump.ladder ? 0 : 1;
        EXPECT_EQ(jump.ladder, jump.to > jump.from) << jump.from;
        EXPECT_GT(jump.from, 1) << "no jump on the first square";
        EXPECT_LT(jump.from, snakes::last_square) << "none on the last";
        EXPECT_GE(jump.to, 1) << jump.from;
        EXPECT_LT(jump.to, snakes::last_square) << jump.from;
        // The end of a jump is no other jump's start: a landing slides once.
        EXPECT_EQ(snakes::jump_from(jump.to), nullptr) << jump.from;
    }
    EXPECT_EQ(ladders, 6);
    EXPECT_EQ(snakes_down, 8);
}

TEST(Board, ALandingFindsTheJumpThatStartsOnItsSquareAndNoOther) {
    std::size_t found = 0;
    for (int square = -1; square <= snakes::last_square + 1; ++square) {
        const Jump* jump = snakes::jump_from(square);
        if (jump != nullptr) {
            EXPECT_EQ(jump->from, square);
            ++found;
        }
    }
    EXPECT_EQ(found, snakes::jumps().size()) << "every jump is found from its start";
}

// The resting square of every landing, and of squares off the board, agrees with the jump that
// starts there.
TEST(Board, ALandingRestsAtTheEndOfItsJumpOrWhereItLanded) {
    for (int square = -2; square <= snakes::last_square + 7; ++square) {
        const Jump* jump = snakes::jump_from(square);
        EXPECT_EQ(snakes::rest_square(square), jump != nullptr ? jump->to : square) << square;
    }
}

TEST(Race, ARollPastTheLastSquareIsVoid) {
    for (const auto& [from, roll, void_roll] :
         {std::tuple{94, 6, false}, std::tuple{95, 6, true}, std::tuple{95, 5, false},
          std::tuple{99, 1, false}, std::tuple{99, 2, true}, std::tuple{0, 6, false}}) {
        EXPECT_EQ(snakes::roll_is_void(from + roll), void_roll) << from << " + " << roll;
    }
    EXPECT_TRUE(snakes::finishes(100));
    EXPECT_FALSE(snakes::finishes(99));
}

TEST(Race, WinAgainstTheComputer) {
    EXPECT_EQ(snakes::win_picture(true), 0U);
    EXPECT_EQ(snakes::win_picture(false), 1U);
}

TEST(Race, RankingAmongPeople) {
    // finished, players: complete once a single seat is left
    for (const auto& [finished, players, complete] :
         {std::tuple{1, 2, true}, std::tuple{1, 4, false}, std::tuple{2, 4, false},
          std::tuple{3, 4, true}, std::tuple{2, 3, true}}) {
        EXPECT_EQ(snakes::ranking_complete(finished, players), complete)
            << finished << " of " << players;
    }
    EXPECT_EQ(snakes::ranking_picture, 2U);
}

} // namespace
