// A Snakes and Ladders match as plain state and the steps of its turn, with no engine: the roll
// (void past the last square), the end of the walk, the snake or ladder, the end of a race (the
// win against the computer, a place in the ranking among people) and the pass. The scene's
// behaviours call these steps and animate what they decided; simulate runs them alone. The
// game's random draws happen only in `roll`. The steps are small and inline: a simulated race
// is a few hundred of them.
#pragma once

#include "game/turn.h"
#include "game/types.h"
#include "snakes/rules.h"

#include <array>
#include <cstddef>

namespace varnolet::snakes {

struct Seat {
    int square = 0;    // where the piece stands; from a roll on, where it goes (0: before square 1)
    int last_roll = 0; // the face of the latest roll
    bool plays = false;
    bool person = false; // false: the computer
};

struct Match {
    std::array<Seat, seats_per_match> seats{};
    int current = 0; // whose turn it is
    playerHandle phase = playerHandle::strike;
    int players = 0;   // the seats that began the race
    int finishers = 0; // among people: the seats that have finished, in the order they did
    bool over = false; // the race is won, or every place of the ranking is taken
};

inline Seat& current_seat(Match& match) {
    return match.seats[static_cast<std::size_t>(match.current)];
}
inline const Seat& current_seat(const Match& match) {
    return match.seats[static_cast<std::size_t>(match.current)];
}

// The match begins with `first_seat` and the seats that play now; no draw is made.
inline void start_match(Match& match, int first_seat) {
    match.players = 0;
    for (const Seat& seat : match.seats) {
        match.players += seat.plays ? 1 : 0;
    }
    match.current = first_seat;
    match.phase = playerHandle::strike;
}

// The roll of the current seat with the face `drawn`: its piece is to go that much further.
// Returns the face; the phase is `striking`.
inline int roll_drawn(Match& match, int drawn) {
    Seat& seat = current_seat(match);
    seat.last_roll = drawn;
    seat.square += drawn;
    match.phase = playerHandle::striking;
    return drawn;
}

// Phase `strike`: the current seat rolls one face.
template <DrawSource Source> int roll(Match& match, Source& draws) {
    return roll_drawn(match, draws.range(1, 7));
}

// The end of phase `striking`: a roll past the last square is void (the piece stays, the turn
// passes: `waiting`, and the result is true); otherwise the piece walks (`movement`).
inline bool settle_roll(Match& match) {
    Seat& seat = current_seat(match);
    if (roll_is_void(seat.square)) {
        seat.square -= seat.last_roll;
        match.phase = playerHandle::waiting;
        return true;
    }
    match.phase = playerHandle::movement;
    return false;
}

// Phase `movement`: the piece stands on its square; the phase is `colliding`.
inline void end_walk(Match& match) {
    match.phase = playerHandle::colliding;
}

// Phase `colliding`, first: the snake or ladder that starts on the piece's square, which it then
// slides to; none on any other square.
inline const Jump* jump(Match& match) {
    Seat& seat = current_seat(match);
    const Jump* found = jump_from(seat.square);
    // A look-up rather than a branch: whether a landing jumps follows the dice.
    seat.square = rest_square(seat.square);
    return found;
}

// Whether the current seat's piece rests on the last square: its race is over.
inline bool at_finish(const Match& match) {
    return finishes(current_seat(match).square);
}

// How a race ended for the seat whose piece came to rest on the last square.
struct Finish {
    bool finished = false; // the piece rests on the last square
    int place = 0;         // among people, its place in the ranking (1 for the first)
};

// The end of the current seat's race: against the computer the match is won; among people the
// seat takes the next place and leaves the turn order, and the match is over once one seat is
// left. Nothing when the piece is not on the last square.
Finish finish_race(Match& match, bool against_computer);

// Phase `colliding`, once the piece is at rest (and a finished race announced): the turn passes
// (`waiting`).
inline void end_move(Match& match) {
    match.phase = playerHandle::waiting;
}

// Phase `waiting`: the pass to the next seat; true when that seat plays and begins its turn.
inline bool pass(Match& match) {
    return pass_turn(match);
}

} // namespace varnolet::snakes
