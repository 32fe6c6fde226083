// A Ludo match as plain state and the steps of its turn, with no engine: the roll with its forced
// six, what follows it (another roll, a choice, the third six, a pass), the computer's choice,
// the commit of a move, the landing with its capture decided by cells, the arrival home, the
// next phase and the pass. The scene's behaviours call these steps for every decision and
// animate what they decided; simulate runs them alone. The game's random draws happen only in
// `start_match` and `roll`, in the order the scene has always made them.
#pragma once

#include "game/turn.h"
#include "game/types.h"
#include "ludo/level.h"
#include "ludo/rules.h"

#include <array>
#include <cstddef>
#include <span>

namespace varnolet::ludo {

// The values a seat has rolled and not yet used, oldest first; the first is the value in play.
// A turn holds at most three (six, six and one more).
class HeldValues {
public:
    static constexpr std::size_t capacity = 3;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    int front() const { return values_[0]; }
    int operator[](std::size_t index) const { return values_[index]; }
    std::span<const int> values() const { return {values_.data(), size_}; }
    const int* begin() const { return values_.data(); }
    const int* end() const { return values_.data() + size_; }

    // A value beyond the capacity is not kept (a turn never rolls a fourth).
    void push_back(int value) {
        if (size_ < capacity) {
            values_[size_++] = value;
        }
    }
    void pop_front() {
        if (size_ == 0) {
            return;
        }
        values_[0] = values_[1];
        values_[1] = values_[2];
        --size_;
    }
    void clear() { size_ = 0; }

private:
    std::array<int, capacity> values_{};
    std::size_t size_ = 0;
};

struct Seat {
    std::array<Token, tokens_per_seat> tokens{}; // in token order
    HeldValues held;
    int last_roll = 0;                 // the face of the latest roll
    int forced_six_roll = 0;           // the roll on which the one forced six comes; 0 once given
    int rolls_in_yard = 0;             // rolls made while no token was out
    int tokens_out = 0;                // on the board: out of the yard and not yet home
    int tokens_left = tokens_per_seat; // not yet home
    int tokens_home = 0;
    bool extra_roll = false; // earned by a capture or an arrival home, not yet granted
    bool plays = false;
    bool person = false;          // false: the computer
    Level level = Level::classic; // how the computer plays this seat
};

struct Match {
    std::array<Seat, seat_count> seats{};
    int current = 0; // whose turn it is
    playerHandle phase = playerHandle::strike;
    int moving = -1; // the current seat's token in play, -1 for none
};

// The seat's lap and its home cell.
constexpr const SeatTrack& track(int seat) {
    return seat_tracks[static_cast<std::size_t>(seat)];
}
constexpr int home_cell_of(int seat) {
    return home_cell(track(seat).startHome);
}

// Every token in its yard, no seat playing yet; the set-up marks the seats that play.
Match new_match();

// The match begins with `first_seat`: one forced-six threshold, 3 to 5, is drawn for each seat
// that plays, in seat order; the first seat is to roll.
template <DrawSource Source> void start_match(Match& match, int first_seat, Source& draws) {
    for (Seat& seat : match.seats) {
        if (seat.plays) {
            seat.forced_six_roll = draws.range(3, 6);
        }
    }
    match.current = first_seat;
    match.phase = playerHandle::strike;
}

// The roll of the current seat with the face `drawn`: the forced six replaces it when its roll
// has come. Returns the face; the phase is `striking`.
inline int roll_drawn(Match& match, int drawn) {
    Seat& seat = match.seats[static_cast<std::size_t>(match.current)];
    if (forces_six(seat.rolls_in_yard, seat.forced_six_roll, seat.tokens_out)) {
        seat.forced_six_roll = 0;
        seat.last_roll = 6;
    } else {
        if (seat.tokens_out == 0) {
            seat.rolls_in_yard += 1;
        }
        seat.last_roll = drawn < 1 ? 1 : drawn > 6 ? 6 : drawn;
    }
    match.phase = playerHandle::striking;
    return seat.last_roll;
}

// Phase `strike`: the current seat rolls. The face is drawn before the forced-six test, so the
// stream moves on by one draw a roll, forced or not.
template <DrawSource Source> int roll(Match& match, Source& draws) {
    return roll_drawn(match, draws.range(1, 7));
}

// What the end of a roll did with the value it holds.
enum class RollEnd {
    roll_again, // a six, with fewer than three values held: phase `strike`
    choose,     // phase `thinking`
    third_six,  // three sixes: every value is given up and the turn passes (`waiting`)
    no_move,    // a lone non-six while no token is out: it is given up, the turn passes
};

// The end of phase `striking`: the latest roll joins the held values and decides what follows.
inline RollEnd settle_roll(Match& match) {
    Seat& seat = match.seats[static_cast<std::size_t>(match.current)];
    seat.held.push_back(seat.last_roll);
    switch (after_roll(seat.last_roll, seat.held.size(), seat.tokens_out)) {
    case AfterRoll::roll_again:
        match.phase = playerHandle::strike;
        return RollEnd::roll_again;
    case AfterRoll::choose:
        match.phase = playerHandle::thinking;
        return RollEnd::choose;
    case AfterRoll::pass:
        break;
    }
    seat.held.clear();
    match.phase = playerHandle::waiting;
    return seat.last_roll == 6 ? RollEnd::third_six : RollEnd::no_move;
}

// The computer's choice for the value in play: today's ordered rules. `token` is the current
// seat's token in token order, -1 to pass.
ComputerChoice classic_choice(const Match& match);

// The tokens of the current seat that can use the value in play: an open token whose move does
// not pass its home cell, or with a six a token in the yard.
struct MoveList {
    std::array<int, tokens_per_seat> tokens{};
    std::size_t size = 0;
    const int* begin() const { return tokens.data(); }
    const int* end() const { return tokens.data() + size; }
};
MoveList legal_moves(const Match& match);

// A person's offer for the value in play: the open tokens that can use it (`available`), and the
// token that moves without a touch when exactly one can (`only`, -1 otherwise).
struct Offer {
    PersonOffer kind = PersonOffer::pass;
    int available = 0;
    int only = -1;
};
Offer person_offer(const Match& match);

// Phase `thinking`, no token can use the value in play: every value is given up and the turn
// passes (`waiting`).
inline void no_move(Match& match) {
    match.seats[static_cast<std::size_t>(match.current)].held.clear();
    match.phase = playerHandle::waiting;
}

// What a commit decided: the token's walk from `walk_from` to its cell.
struct Move {
    CommitResult result = CommitResult::refused;
    int token = -1;
    int walk_from = 0;
    int walk_to = 0;
    bool values_given_up = false; // a refused move with fewer than two tokens out
};

// Phase `thinking`: the value in play is applied to the current seat's `token`, which becomes
// the token in play; the phase is `movement`, whatever the commit did.
Move commit(Match& match, int token);

// Phase `movement`: the token in play stands on its cell; the phase is `colliding`.
inline void end_walk(Match& match) {
    match.phase = playerHandle::colliding;
}

// A captured token: its seat, its place in that seat's token order, and the cell it was taken
// on, where its walk back to the yard begins. Seat -1: nothing was captured.
struct Capture {
    int seat = -1;
    int token = -1;
    int cell = 0;
};

// Phase `colliding`, first: a landing on the ring on a cell that is not safe with exactly one
// opponent token captures it. The captured token is back in its yard at once (its walk back is
// the scene's); this seat earns an extra roll.
Capture capture(Match& match);

// What the end of a landing did.
struct LandingEnd {
    bool arrived_home = false;     // the token in play reached its home cell and left the board
    int home_slot = -1;            // the tray place it takes (its seat's arrivals before it)
    bool into_home_column = false; // the move goes on: phase `movement` again
    int walk_from = 0;             // for the rest of the move into the home column
    int walk_to = 0;
    AfterLanding after = AfterLanding::pass; // when the move is finished
};

// Phase `colliding`, once a captured token is back in its yard: the arrival home, then the next
// phase: on into the home column (`movement`), a choice for the next value (`thinking`), another
// roll (`strike`, giving up values held with no token out, or granting the extra roll), or the
// pass (`waiting`).
LandingEnd finish_landing(Match& match);

// Phase `waiting`: the pass to the next seat; true when that seat plays and begins its turn.
inline bool pass(Match& match) {
    return pass_turn(match);
}

// The seat with all four tokens home, or -1.
int winner(const Match& match);

} // namespace varnolet::ludo
