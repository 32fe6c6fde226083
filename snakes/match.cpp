// The end of a Snakes and Ladders race; the other steps are inline in the header.
#include "snakes/match.h"

namespace varnolet::snakes {

Finish finish_race(Match& match, bool against_computer) {
    Finish finish;
    Seat& seat = current_seat(match);
    if (!finishes(seat.square)) {
        return finish;
    }
    finish.finished = true;
    if (against_computer) {
        match.over = true;
        return finish;
    }
    // Among people the finisher leaves the race; the others play on until one is left.
    match.finishers += 1;
    finish.place = match.finishers;
    seat.plays = false;
    seat.person = false;
    match.over = ranking_complete(match.finishers, match.players);
    return finish;
}

} // namespace varnolet::snakes
