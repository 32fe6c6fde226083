// The rules of a Snakes and Ladders race that need no screen: the serpentine numbering of the
// 100 squares, the fixed table of snakes and ladders, the void roll past the last square, and
// the win and the ranking of finishers. The seats, the win announcement and the board picture
// all read these; nothing here knows the engine.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace varnolet::snakes {

inline constexpr int board_side = 10;
inline constexpr int last_square = board_side * board_side;

// A ladder climbs from its foot `from` to its top `to`; a snake slides from its head `from` down
// to its tail `to`.
struct Jump {
    int from;
    int to;
    bool ladder;
};

// In the order a landing tests them: ladders 4, 23, 32, 41, 71, 76, then snakes 92, 99, 26, 31,
// 36, 59, 72, 79. No end is a start, so jumps never chain, and none ends on the last square.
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

// For every square, the entry of the jump table that starts on it, or -1: a landing looks its
// square up in one step.
inline constexpr std::array<int, last_square + 1> jump_starting_on = [] {
    std::array<int, last_square + 1> starts{};
    starts.fill(-1);
    for (std::size_t entry = 0; entry < jump_table.size(); ++entry) {
        starts[static_cast<std::size_t>(jump_table[entry].from)] = static_cast<int>(entry);
    }
    return starts;
}();

// For every square, where a piece that lands on it comes to rest: the end of the jump that
// starts there, or the square itself.
inline constexpr std::array<int, last_square + 1> rest_square_of = [] {
    std::array<int, last_square + 1> rest{};
    for (std::size_t square = 0; square < rest.size(); ++square) {
        rest[square] = static_cast<int>(square);
    }
    for (const Jump& jump : jump_table) {
        rest[static_cast<std::size_t>(jump.from)] = jump.to;
    }
    return rest;
}();

// Where a piece that lands on `square` comes to rest; a square off the board stays as it is.
constexpr int rest_square(int square) {
    if (square < 0 || square > last_square) {
        return square;
    }
    return rest_square_of[static_cast<std::size_t>(square)];
}

// The snake or ladder that starts on `square`, or none.
constexpr const Jump* jump_from(int square) {
    if (square < 0 || square > last_square) {
        return nullptr;
    }
    const int entry = jump_starting_on[static_cast<std::size_t>(square)];
    return entry < 0 ? nullptr : &jump_table[static_cast<std::size_t>(entry)];
}

// How many times a jump starts its clip: the ladder on square 4 starts it twice at once.
constexpr int jump_sound_plays(const Jump& jump) {
    return jump.from == 4 ? 2 : 1;
}

// Column (0 at the left) and row (0 at the bottom) of a square of the 10 x 10 board.
struct BoardCell {
    int column = 0;
    int row = 0;
};

// Square n (1..100): row (n - 1) div 10, running left to right on even rows and right to left on
// odd rows. Squares outside 1..100 give column and row -1.
constexpr BoardCell board_cell(int square) {
    if (square < 1 || square > last_square) {
        return {-1, -1};
    }
    const int row = (square - 1) / board_side;
    const int step = (square - 1) % board_side;
    return {row % 2 == 0 ? step : board_side - 1 - step, row};
}

// A roll whose target lies past the last square is void: the piece stays and the turn passes.
// The last square is reached only by the exact count.
constexpr bool roll_is_void(int target_square) {
    return target_square > last_square;
}

// A piece at rest on the last square has finished the race.
constexpr bool finishes(int square) {
    return square == last_square;
}

// Against the computer, the first finisher wins: picture 0 for a person, picture 1 for the
// computer.
constexpr std::size_t win_picture(bool person) {
    return person ? 0 : 1;
}

// Among people, each finisher takes the next place and leaves the race; the ranking shows once
// one seat is left, with this picture.
inline constexpr std::size_t ranking_picture = 2;

// Whether the ranking is complete once `finished` of `players` seats have finished.
constexpr bool ranking_complete(int finished, int players) {
    return finished == players - 1;
}

} // namespace varnolet::snakes
