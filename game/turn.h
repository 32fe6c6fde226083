// What the two games' turns share, as plain values with no engine: what the game's random draws
// come from and the pass of the turn to the next seat that plays. Each game's match state
// (ludo/match.h, snakes/match.h) is built on it.
#pragma once

#include "game/types.h"

#include <concepts>

namespace varnolet {

inline constexpr int seats_per_match = 4;

// The game's stream of integer draws: whatever answers `range(min, max_exclusive)` with an
// integer in [min, max_exclusive). The scenes and simulate hand in the engine's stream; the
// steps that draw are templates, so that a draw with a fixed range costs no call and no
// division.
template <class Source>
concept DrawSource = requires(Source& source, int min, int max_exclusive) {
    { source.range(min, max_exclusive) } -> std::convertible_to<int>;
};

// The seat after `seat` in turn order: (seat + 1) mod 4, always a seat index.
constexpr int next_seat(int seat) {
    static_assert((seats_per_match & (seats_per_match - 1)) == 0, "a power of two");
    return (seat + 1) & (seats_per_match - 1);
}

// The pass of phase `waiting`: the next seat becomes current and, if it plays, begins its turn
// with `strike`. A seat that does not play stays in `waiting` and is passed over by the next
// call (one seat per frame in the scene). Returns whether the new current seat plays. `Match`
// has `current`, `phase` and `seats[i].plays`.
template <class Match> bool pass_turn(Match& match) {
    match.current = next_seat(match.current);
    if (!match.seats[static_cast<decltype(match.seats.size())>(match.current)].plays) {
        return false;
    }
    match.phase = playerHandle::strike;
    return true;
}

} // namespace varnolet
