// The rules of a Ludo match that need no screen: the board track and its safe cells, where each
// seat's lap runs, the legality of a move, the commit arithmetic (the wrap past cell 51 and the
// split into the home column), the roll's forced six and what follows a roll, what follows a
// landing, a person's offer, the victory texts, and the computer's ordered choice of a token.
// The seat and token behaviours call these with plain values; nothing here knows the engine.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace varnolet::ludo {

// Cells 0 to 51 are the shared ring in the order of travel; the home columns lie above them.
inline constexpr int ring_length = 52;
inline constexpr int last_ring_cell = ring_length - 1;
// Every seat's home column has six cells; the last is the home cell, where a token leaves the
// board.
inline constexpr int home_column_length = 6;
inline constexpr int seat_count = 4;
inline constexpr int tokens_per_seat = 4;
inline constexpr int cell_count = ring_length + seat_count * home_column_length;

// No capture ever happens on these ring cells; the computer aims at them.
inline constexpr std::array<int, 8> safe_cells{1, 9, 14, 22, 27, 35, 40, 48};

constexpr bool is_safe_cell(int cell) {
    for (const int safe : safe_cells) {
        if (safe == cell) {
            return true;
        }
    }
    return false;
}

// Where one seat's lap runs: out of the yard onto `startIndex`, along the ring to `endIndex`,
// then up the home column from `startHome` to its home cell.
struct SeatTrack {
    int startIndex = 0;
    int endIndex = 0;
    int startHome = 0;
};

// The four laps in seat order (yellow, blue, red, green). The starts lie 13 cells apart and each
// lap covers 51 ring cells; the home columns follow each other above the ring.
inline constexpr std::array<SeatTrack, seat_count> seat_tracks{{
    {1, 51, ring_length},
    {14, 12, ring_length + home_column_length},
    {27, 25, ring_length + 2 * home_column_length},
    {40, 38, ring_length + 3 * home_column_length},
}};

// The home cell of the column that begins on `startHome`.
constexpr int home_cell(int startHome) {
    return startHome + home_column_length - 1;
}

// Only the seat that starts on cell 1 never wraps from cell 51 to 0: its lap ends on 51 first.
constexpr bool lap_wraps(int startIndex) {
    return startIndex != 1;
}

// The seat `step` places after `seat` in turn order (1 to 3 for the three others).
constexpr int seat_after(int seat, int step) {
    return ((seat + step) % seat_count + seat_count) % seat_count;
}

// A token's place and lap state, as its behaviour holds them.
struct TokenState {
    bool isOpen = false;        // out of its yard
    bool isAlive = true;        // can use the value in play
    int previousCount = 0;      // the cell it stands on; once a move is committed, where it stops
    int nextcount = 0;          // the next cell its walk goes to
    int remainingNo = 0;        // steps still to walk into the home column after `endIndex`
    bool isHome = false;        // in its home column
    bool player_start = false;  // its lap has passed from cell 51 to 0, or needs no wrap
    bool roundcomplete = false; // the move ends on `endIndex` and goes on into the home column
};

// A token can move by `value` when the plain sum (no wrap) does not pass the home cell.
constexpr bool can_move(int previousCount, int value, int endHome) {
    return previousCount + value <= endHome;
}

// Open and able to use the value in play.
constexpr bool movable(const TokenState& token) {
    return token.isOpen && token.isAlive;
}

// What committing the value in play did.
enum class CommitResult {
    moved,   // an open token moves by the value, which is used up
    opened,  // a closed token comes out onto its start cell, whatever the value; it is used up
    refused, // the move would pass the home cell: the token stays and nothing is used up
};

// Applies `value` to the token: where its walk starts and stops, the wrap past cell 51 and,
// once the lap is complete, the stop on `endIndex` with the steps left for the home column. A
// token already in its home column moves by plain addition.
CommitResult commit_move(TokenState& token, const SeatTrack& seat, int value);

// The cell a walk goes to next: past cell 51 the ring wraps to 0, except for a completed lap and
// for the seat whose lap never wraps.
constexpr int walk_cell(int nextcount, bool roundcomplete, int startIndex) {
    if (!roundcomplete && nextcount > last_ring_cell && lap_wraps(startIndex)) {
        return nextcount % ring_length;
    }
    return nextcount;
}

// The cell before `cell` on a captured token's way back: below 0 comes 51.
constexpr int ring_cell_before(int cell) {
    return cell - 1 < 0 ? last_ring_cell : cell - 1;
}

// Whether an opponent token on the landing cell counts toward a capture: never on a safe cell,
// and never while it is walking back to its yard. Exactly one counted token is captured.
constexpr bool counts_for_capture(int landing_cell, bool walking_back) {
    return !is_safe_cell(landing_cell) && !walking_back;
}

// A move that stopped on `endIndex` with steps left goes on into the home column.
constexpr bool enters_home_column(const TokenState& token) {
    return token.roundcomplete && token.remainingNo >= 1 && !token.isHome;
}

// The rest of such a move: from `startHome` to the cell `remainingNo` - 1 above it.
constexpr void enter_home_column(TokenState& token, int startHome) {
    token.nextcount = startHome;
    token.previousCount = startHome + token.remainingNo - 1;
    token.isHome = true;
}

// What follows a landing that did not go on into the home column.
enum class AfterLanding {
    choose,           // values are held and a token is out: choose for the next value
    discard_and_roll, // values are held but no token is out: they are given up, roll again
    extra_roll,       // all values used, and a capture or an arrival home earned another roll
    pass,             // the turn passes
};

constexpr AfterLanding after_landing(bool values_left, int openPuckCount, bool isIN) {
    if (values_left) {
        return openPuckCount > 0 ? AfterLanding::choose : AfterLanding::discard_and_roll;
    }
    return isIN ? AfterLanding::extra_roll : AfterLanding::pass;
}

// The one forced six per match: among the rolls made while no token is out, the one after
// `randomNO` + 1 of them; `randomNO` is 0 once it was given.
constexpr bool forces_six(int countNo, int randomNO, int openPuckCount) {
    return countNo > randomNO && randomNO != 0 && openPuckCount == 0;
}

// What follows a roll once its value is held.
enum class AfterRoll {
    roll_again, // a six, with fewer than three values held
    choose,     // choose a token for the value in play
    pass,       // a third six voids every value, or a lone non-six finds no token out
};

constexpr AfterRoll after_roll(int count, std::size_t held, int openPuckCount) {
    if (count == 6) {
        return held < 3 ? AfterRoll::roll_again : AfterRoll::pass;
    }
    return openPuckCount != 0 || held > 1 ? AfterRoll::choose : AfterRoll::pass;
}

// A person's offer for the value in play, from the count of open tokens that can use it.
enum class PersonOffer {
    pass,              // no token can use the value
    move_the_only_one, // exactly one token can: it moves without a touch
    offer_all,         // a six: every token, closed ones too, may be touched
    offer_open,        // the open tokens may be touched
};

constexpr PersonOffer person_offer(int value, int openPuckCount, int totalpuck, int available) {
    if (value == 6) {
        if (openPuckCount == totalpuck && available == 0) {
            return PersonOffer::pass;
        }
        if (openPuckCount == totalpuck && available == 1) {
            return PersonOffer::move_the_only_one;
        }
        return PersonOffer::offer_all;
    }
    if (openPuckCount >= 1 && available == 0) {
        return PersonOffer::pass;
    }
    if (openPuckCount >= 1 && available == 1) {
        return PersonOffer::move_the_only_one;
    }
    return PersonOffer::offer_open;
}

// A touched token of the seat is taken with a six whatever its state, otherwise only when open.
constexpr bool may_choose_by_touch(int value, bool isOpen) {
    return value == 6 || isOpen;
}

// A seat wins when all its tokens are home.
constexpr bool has_won(int pottedCount) {
    return pottedCount == tokens_per_seat;
}

// The victory picture: 1 for the computer's win in a match against it, else 0.
constexpr std::size_t victory_picture(bool against_computer, bool person) {
    return against_computer && !person ? 1 : 0;
}

// The key of the nearest-to-home rule: the cells left to the home cell, less 51 (not 52) for a
// token whose lap has passed the wrap.
constexpr int home_distance(const TokenState& token, int endHome) {
    constexpr int lap_discount = 51;
    return endHome - token.previousCount - (token.player_start ? lap_discount : 0);
}

// What the computer looks at when it chooses a token for the value in play.
struct ComputerTurn {
    std::span<const TokenState> tokens; // the seat's own, in token order
    // The other three seats, in turn order after this one, whether or not they play.
    std::array<std::span<const TokenState>, 3> opponents{};
    std::span<const int> held; // the values held, the value in play first; never empty
    std::size_t chips = 0;     // the value chips shown, one per held value
    int count = 0;             // the latest roll (the last held value)
    int openPuckCount = 0;
    int totalpuck = tokens_per_seat;
    int endHome = 0;
};

// The computer's rules, in the order it tries them.
enum class ComputerRule {
    capture,         // an open token that can move lands exactly on an opponent token
    home,            // a token reaches its home cell with this value, or with all values held
    safe_cell,       // a token lands on a safe cell (with more than one token out, or none in)
    opening,         // a six brings out the first closed token
    last_movable,    // with at most one token out: the last one that can move
    chase,           // an opponent one to five cells ahead of an open token, beyond the roll
    nearest_to_home, // the token with the fewest cells left, the earlier one on a tie
    pass,            // no rule found a token
};

struct ComputerChoice {
    ComputerRule rule = ComputerRule::pass;
    int token = -1; // index into the turn's tokens; -1 for a pass
    // The chase rule's distances in the order it found them, one per opponent seat at most; the
    // seat logs "player front" followed by each.
    std::vector<int> chase_distances;
};

ComputerChoice computer_choice(const ComputerTurn& turn);

} // namespace varnolet::ludo
