// A Snakes and Ladders match as plain state and the steps of its turn, with no engine: the roll
// (void past the last square), the end of the walk, the snake or ladder, the end of a race (the
// win against the computer, a place in the ranking among people) and the pass. The scene's
// behaviours call these steps and animate what they decided; simulate runs them alone. The
// game's random draws happen only in `roll`.
#pragma once

#include "game/turn.h"
#include "game/types.h"
#include "snakes/rules.h"

#include <array>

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
    bool against_computer = false;
    int players = 0;   // the seats that began the race
    int finishers = 0; // among people: the seats that have finished, in the order they did
    bool over = false; // the win panel or the full ranking is up
};

// The match begins with `first_seat`; no draw is made.
void start_match(Match& match, int first_seat);

// The roll of the current seat with the face `drawn`: its piece is to go that much further.
// Returns the face; the phase is `striking`.
int roll_drawn(Match& match, int drawn);

// Phase `strike`: the current seat rolls one face.
template <DrawSource Source> int roll(Match& match, Source& draws) {
    return roll_drawn(match, draws.range(1, 7));
}

// The end of phase `striking`: a roll past the last square is void (the piece stays, the turn
// passes: `waiting`, and the result is true); otherwise the piece walks (`movement`).
bool settle_roll(Match& match);

// Phase `movement`: the piece stands on its square; the phase is `colliding`.
void end_walk(Match& match);

// Phase `colliding`, first: the snake or ladder that starts on the piece's square, which it then
// slides to; none on any other square.
const Jump* jump(Match& match);

// How a race ended for the seat whose piece came to rest on the last square.
struct Finish {
    bool finished = false; // the piece rests on the last square
    int place = 0;         // among people, its place in the ranking (1 for the first)
};

// Phase `colliding`, once the piece is at rest: a piece on the last square ends its race (against
// the computer the match is won; among people the seat takes the next place and leaves the turn
// order, and the match is over once one seat is left); the turn passes (`waiting`).
Finish finish_move(Match& match);

// Phase `waiting`: the pass to the next seat; true when that seat plays and begins its turn.
bool pass(Match& match);

} // namespace varnolet::snakes
