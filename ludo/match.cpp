// The steps of a Ludo turn over the match state.
#include "ludo/match.h"

#include <algorithm>

namespace varnolet::ludo {
namespace {

// Carries the current seat's turn from choosing a token to the phase after its landing. The
// choosing functions only read the match; commit, capture and finish_landing change it. commit
// stores the chosen token in match.moving, and the other two find it there, so they must run after
// it. capture comes before finish_landing because the extra roll it earns helps decide the next
// phase. A move that turns into the home column goes through the walk and the landing a second
// time.
Seat& current_seat(Match& match) {
    return match.seats[static_cast<std::size_t>(match.current)];
}
const Seat& current_seat(const Match& match) {
    return match.seats[static_cast<std::size_t>(match.current)];
}

// The current seat's token in play, if there is one.
Token* moving_token(Match& match) {
    // No token is in play at the start of a match or after an arrival home, when moving is -1;
    // callers must handle the null.
    if (match.moving < 0 || match.moving >= tokens_per_seat) {
        return nullptr;
    }
    return &current_seat(match).tokens[static_cast<std::size_t>(match.moving)];
}

} // namespace

Match new_match() {
    Match match;
    for (int seat = 0; seat < seat_count; ++seat) {
        match.seats[static_cast<std::size_t>(seat)].tokens.fill(token_in_yard(track(seat)));
    }
    return match;
}

ComputerChoice classic_choice(const Match& match) {
    const Seat& seat = current_seat(match);
    ComputerTurn turn;
    turn.tokens = &seat.tokens;
    for (int step = 1; step <= 3; ++step) {
        // Slot 0 holds the tokens of the seat one step on from the current one, slot 2 those three
        // steps on.
        turn.opponents[static_cast<std::size_t>(step - 1)] =
            &match.seats[static_cast<std::size_t>(seat_after(match.current, step))].tokens;
    }
    turn.held = seat.held.values();
    turn.chips = seat.held.size();
    turn.count = seat.last_roll;
    turn.openPuckCount = seat.tokens_out;
    turn.totalpuck = seat.tokens_left;
    turn.endHome = home_cell_of(match.current);
    return computer_choice(turn);
}

MoveList legal_moves(const Match& match) {
    MoveList moves;
    const Seat& seat = current_seat(match);
    // front() does not check for emptiness and would return a leftover value, so this test has to
    // come first.
    if (seat.held.empty()) {
        return moves;
    }
    const int value = seat.held.front();
    const int end = home_cell_of(match.current);
    for (int t = 0; t < tokens_per_seat; ++t) {
        const Token& token = seat.tokens[static_cast<std::size_t>(t)];
        // A token in the yard can use nothing but a six, so with a 4 in play only open tokens are
        // tested against the home cell.
        if (token.open ? movable(token, value, end) : value == 6) {
            moves.tokens[moves.size++] = t;
        }
    }
    return moves;
}

Offer person_offer(const Match& match) {
    Offer offer;
    const Seat& seat = current_seat(match);
    if (seat.held.empty()) {
        return offer;
    }
    const int value = seat.held.front();
    const int end = home_cell_of(match.current);
    int available = 0;
    int first = -1;
    for (int t = 0; t < tokens_per_seat; ++t) {
        if (movable(seat.tokens[static_cast<std::size_t>(t)], value, end)) {
            ++available;
            // Keeps the lowest index that qualifies; it reaches the caller only when the offer is
            // move_the_only_one.
            first = first < 0 ? t : first;
        }
    }
    offer.available = available;
    offer.kind = ludo::person_offer(value, seat.tokens_out, seat.tokens_left, available);
    if (offer.kind == PersonOffer::move_the_only_one) {
        offer.only = first;
    }
    return offer;
}

Move commit(Match& match, int token_index) {
    Move move;
    move.token = token_index;
    Seat& seat = current_seat(match);
    match.phase = playerHandle::movement;
    if (token_index < 0 || token_index >= tokens_per_seat) {
        return move;
    }
    match.moving = token_index;
    if (seat.held.empty()) {
        return move;
    }
    Token& token = seat.tokens[static_cast<std::size_t>(token_index)];
    const Commit done = commit_move(token, track(match.current), seat.held.front());
    move.result = done.result;
    move.walk_from = done.walk_from;
    // Read after commit_move, so this is the cell the token holds once the value has been dealt
    // with.
    move.walk_to = token.cell;
    switch (done.result) {
    case CommitResult::refused:
        // It would pass the home cell. With two or more tokens out every value stays for
        // another choice; otherwise they are all given up.
        if (seat.tokens_out < 2) {
            // Clears the whole list, not just the value in play: with 6 and 3 held, both go, and
            // finish_landing finds nothing left to choose for.
            seat.held.clear();
            move.values_given_up = true;
        }
        break;
    case CommitResult::moved:
        seat.held.pop_front();
        break;
    case CommitResult::opened:
        seat.tokens_out += 1;
        seat.held.pop_front();
        break;
    }
    return move;
}

Capture capture(Match& match) {
    const Token* landing = moving_token(match);
    // Only a move that ends on the ring captures, and never on a safe cell.
    if (landing == nullptr || landing->steps_into_home != 0 || !captures_on(landing->cell)) {
        return {};
    }
    // On a ring cell that is not safe the cell alone tells a token on the board: a token in its
    // yard holds its start cell, which is safe, and every other token stands in a home column.
    const int cell = landing->cell;
    // Counting comes before taking, because two opposing tokens on the cell block the capture even
    // when they belong to different seats. Both loops stop on returning to the current seat, so
    // its own tokens are never counted or taken.
    int on_cell = 0;
    for (int seat = next_seat(match.current); seat != match.current; seat = next_seat(seat)) {
        for (const Token& token : match.seats[static_cast<std::size_t>(seat)].tokens) {
            on_cell += static_cast<int>(token.cell == cell);
        }
    }
    if (on_cell != 1) {
        return {};
    }
    for (int seat = next_seat(match.current); seat != match.current; seat = next_seat(seat)) {
        Seat& other = match.seats[static_cast<std::size_t>(seat)];
        for (int t = 0; t < tokens_per_seat; ++t) {
            Token& token = other.tokens[static_cast<std::size_t>(t)];
            if (token.cell == cell) {
                // This overwrites the token's cell, so the result below uses the copy in cell.
                // tokens_left stays as it is, since it counts tokens not yet home.
                token = token_in_yard(track(seat));
                other.tokens_out -= 1;
                current_seat(match).extra_roll = true;
                return {seat, t, cell};
            }
        }
    }
    return {};
}

LandingEnd finish_landing(Match& match) {
    LandingEnd end;
    Seat& seat = current_seat(match);
    Token* token = moving_token(match);
    // The home test keeps a token from being counted twice. Each arrival moves one from
    // tokens_left to tokens_home, so their sum stays the same; the first arrival takes slot 0
    // because the slot is read before the increment.
    if (token != nullptr && !token->home && token->cell == home_cell_of(match.current)) {
        seat.tokens_out -= 1;
        seat.tokens_left -= 1;
        end.arrived_home = true;
        end.home_slot = seat.tokens_home;
        seat.tokens_home += 1;
        token->home = true;
        seat.extra_roll = true;
        match.moving = -1;
    }
    if (token != nullptr && enters_home_column(*token)) {
        end.into_home_column = true;
        // enter_home_column changes the token's cell, so walk_to is read after it. Returning here
        // leaves the next phase undecided until the second landing, and end.after keeps its
        // default meanwhile.
        end.walk_from = enter_home_column(*token, track(match.current).startHome);
        end.walk_to = token->cell;
        match.phase = playerHandle::movement;
        return end;
    }
    // Uses the counts as updated above: if the only token out has just arrived home with no values
    // held, this passes false, 0 and true.
    end.after = after_landing(!seat.held.empty(), seat.tokens_out, seat.extra_roll);
    switch (end.after) {
    case AfterLanding::choose:
        match.phase = playerHandle::thinking;
        break;
    case AfterLanding::discard_and_roll:
        // settle_roll appends to held and judges the roll by its size, so leftover values would
        // distort the next roll.
        seat.held.clear();
        match.phase = playerHandle::strike;
        break;
    case AfterLanding::extra_roll:
        // The flag is cleared only here, so a roll earned while values are still held waits
        // through the choices for them.
        seat.extra_roll = false;
        match.phase = playerHandle::strike;
        break;
    case AfterLanding::pass:
        match.phase = playerHandle::waiting;
        break;
    }
    return end;
}

int winner(const Match& match) {
    // Checks every seat, so the answer does not depend on whose turn it is or on the phase.
    for (int seat = 0; seat < seat_count; ++seat) {
        if (has_won(match.seats[static_cast<std::size_t>(seat)].tokens_home)) {
            return seat;
        }
    }
    return -1;
}

} // namespace varnolet::ludo
