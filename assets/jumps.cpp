// The fixed table of snakes and ladders.
#include "assets/jumps.h"

#include <array>

namespace varnolet::assets {

namespace {

// No `to` square is also a `from`, so jumps never chain; `ladder` is true exactly where `to`
// exceeds `from`.
constexpr std::array<Jump, 14> jump_table{{
    {4, 35, true},
    {23, 43, true},
    {32, 67, true},
    {41, 62, true},
    {71, 91, true},
    {76, 95, true},
    {26, 10, false},
    {31, 7, false},
    {36, 2, false},
    {59, 20, false},
    {72, 33, false},
    {79, 45, false},
    {92, 54, false},
    {99, 12, false},
}};

} // namespace

std::span<const Jump> jumps() {
    // The span borrows an array of static storage, so it never dangles.
    return jump_table;
}

} // namespace varnolet::assets
