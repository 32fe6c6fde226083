// Positions for the Ludo match core's tests: a match with the given seats playing, and a token put
// out on a cell as a finished move leaves it.
#pragma once

#include "ludo/match.h"

#include <cstddef>
#include <initializer_list>

namespace ludo_positions {

namespace ludo = varnolet::ludo;

inline ludo::Match match_of(std::initializer_list<int> playing) {
    ludo::Match match = ludo::new_match();
    for (const int seat : playing) {
        match.seats[static_cast<std::size_t>(seat)].plays = true;
    }
    return match;
}

// Puts a token of `seat` out on `cell`, as a finished move leaves it.
inline void place(ludo::Match& match, int seat, int token, int cell) {
    ludo::Seat& owner = match.seats[static_cast<std::size_t>(seat)];
    ludo::Token& piece = owner.tokens[static_cast<std::size_t>(token)];
    owner.tokens_out += piece.open ? 0 : 1;
    piece.open = true;
    piece.cell = cell;
}

} // namespace ludo_positions
