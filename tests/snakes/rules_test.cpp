// The Snakes and Ladders rules on plain values, with no scene: the board's numbering, the jump
// table, the void roll past the last square, and the win and ranking texts.
#include "snakes/rules.h"

#include <gtest/gtest.h>

#include <array>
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

TEST(Board, JumpTableHasSixLaddersAndEightSnakesThatNeverChain) {
    const std::array<Jump, 14> expected{{{4, 35, true},
                                         {23, 43, true},
                                         {32, 67, true},
                                         {41, 62, true},
                                         {71, 91, true},
                                         {76, 95, true},
                                         {92, 54, false},
                                         {99, 12, false},
                                         {26, 10, false},
                                         {31, 7, false},
                                         {36, 2, false},
                                         {59, 20, false},
                                         {72, 33, false},
                                         {79, 45, false}}};
    const auto table = snakes::jumps();
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table[i].from, expected[i].from);
        EXPECT_EQ(table[i].to, expected[i].to);
        EXPECT_EQ(table[i].ladder, expected[i].ladder);
        EXPECT_EQ(table[i].ladder, table[i].to > table[i].from) << table[i].from;
        EXPECT_NE(table[i].to, snakes::last_square) << table[i].from;
        EXPECT_EQ(snakes::jump_sound_plays(table[i]), table[i].from == 4 ? 2 : 1);
        for (const Jump& other : table) {
            EXPECT_NE(table[i].to, other.from);
        }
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
