// The steps of a Snakes and Ladders turn over the match state.
#include "snakes/match.h"

#include <cstddef>

namespace varnolet::snakes {
namespace {

Seat& current_seat(Match& match) {
    return match.seats[static_cast<std::size_t>(match.current)];
}

} // namespace

void start_match(Match& match, int first_seat) {
    match.current = first_seat;
    match.phase = playerHandle::strike;
}

int roll_drawn(Match& match, int drawn) {
    Seat& seat = current_seat(match);
    seat.last_roll = drawn;
    seat.square += seat.last_roll;
    match.phase = playerHandle::striking;
    return seat.last_roll;
}

bool settle_roll(Match& match) {
    Seat& seat = current_seat(match);
    if (roll_is_void(seat.square)) {
        seat.square -= seat.last_roll;
        match.phase = playerHandle::waiting;
        return true;
    }
    match.phase = playerHandle::movement;
    return false;
}

void end_walk(Match& match) {
    match.phase = playerHandle::colliding;
}

const Jump* jump(Match& match) {
    Seat& seat = current_seat(match);
    for (const Jump& candidate : jumps()) {
        if (candidate.from == seat.square) {
            seat.square = candidate.to;
            return &candidate;
        }
    }
    return nullptr;
}

Finish finish_move(Match& match) {
    Finish finish;
    Seat& seat = current_seat(match);
    match.phase = playerHandle::waiting;
    if (!finishes(seat.square)) {
        return finish;
    }
    finish.finished = true;
    if (match.against_computer) {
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

bool pass(Match& match) {
    return pass_turn(match);
}

} // namespace varnolet::snakes
