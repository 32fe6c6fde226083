// The Snakes and Ladders board: the serpentine numbering of its 100 squares and the fixed table of
// snakes and ladders. The game's moves and the board picture both read this one table.
#pragma once

#include <array>
#include <span>

namespace varnolet::assets {

// A ladder climbs from its foot `from` to its top `to`; a snake slides from its head `from` down
// to its tail `to`.
struct Jump {
    int from;
    int to;
    bool ladder;
};

// In the order a landing tests them: ladders 4, 23, 32, 41, 71, 76, then snakes 92, 99, 26, 31,
// 36, 59, 72, 79.
inline constexpr std::array<Jump, 14> jump_table{{
    {4, 35, true},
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
    {79, 45, false},
}};

constexpr std::span<const Jump> jumps() {
    return jump_table;
}

// Column (0 at the left) and row (0 at the bottom) of a square of the 10 x 10 board.
struct BoardCell {
    int column = 0;
    int row = 0;
};

// Square n (1..100): row (n - 1) div 10, running left to right on even rows and right to left on
// odd rows. Squares outside 1..100 give column and row -1.
constexpr BoardCell board_cell(int square) {
    if (square < 1 || square > 100) {
        return {-1, -1};
    }
    const int row = (square - 1) / 10;
    const int step = (square - 1) % 10;
    return {row % 2 == 0 ? step : 9 - step, row};
}

} // namespace varnolet::assets
