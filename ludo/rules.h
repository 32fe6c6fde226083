// The rules of a Ludo match that need no screen: the board track and its safe cells, where each
// seat's lap runs, the legality of a move, the commit arithmetic (the wrap past cell 51 and the
// split into the home column), the roll's forced six and what follows a roll, what follows a
// landing, a person's offer, the victory texts, and the computer's ordered choice of a token.
// The seat and token behaviours call these with plain values; nothing here knows the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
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

// The safe cells as bits, so that a test is one shift.
inline constexpr std::uint64_t safe_cell_bits = [] {
    std::uint64_t bits = 0;
    for (const int safe : safe_cells) {
        bits |= std::uint64_t{1} << static_cast<unsigned>(safe);
    }
    return bits;
}();

constexpr bool is_safe_cell(int cell) {
    const auto at = static_cast<unsigned>(cell);
    return (at < ring_length) & ((safe_cell_bits >> (at % 64) & 1U) != 0);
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

// A token's place and lap state. Its walk cell by cell belongs to the scene; the rules see
// where it stands and where a committed move ends.
struct Token {
    int cell = 0;            // where it stands; once a move is committed, where it stops
    int steps_into_home = 0; // steps still to walk into the home column after `endIndex`
    bool open = false;       // out of its yard
    bool in_home_column = false;
    bool lap_wrapped = false;  // its lap has passed from cell 51 to 0, or needs no wrap
    bool lap_complete = false; // the move ends on `endIndex` and goes on into the home column
    bool home = false;         // it reached its home cell and left the board
};

// A token in its yard at the start of a match: on its seat's start cell, with the lap flags
// the board gives it.
constexpr Token token_in_yard(const SeatTrack& seat) {
    Token token;
    token.cell = seat.startIndex;
    token.lap_wrapped = !lap_wraps(seat.startIndex);
    return token;
}

// A token can move by `value` when the plain sum (no wrap) does not pass the home cell.
constexpr bool can_move(int cell, int value, int endHome) {
    return cell + value <= endHome;
}

// Open, still on the board, and able to use `value`.
constexpr bool movable(const Token& token, int value, int endHome) {
    return token.open && !token.home && can_move(token.cell, value, endHome);
}

// What committing the value in play did.
enum class CommitResult {
    moved,   // an open token moves by the value, which is used up
    opened,  // a closed token comes out onto its start cell, whatever the value; it is used up
    refused, // the move would pass the home cell: the token stays and nothing is used up
};

struct Commit {
    CommitResult result = CommitResult::refused;
    // The cell the token's walk starts from (the scene's `nextcount`): the cell it stood on,
    // taken past the wrap when the move crosses cell 51. The walk ends on the token's `cell`.
    int walk_from = 0;
};

// Applies `value` to the token: where its walk starts and stops, the wrap past cell 51 and,
// once the lap is complete, the stop on `endIndex` with the steps left for the home column. A
// token already in its home column moves by plain addition.
Commit commit_move(Token& token, const SeatTrack& seat, int value);

// The cell a walk goes to next: past cell 51 the ring wraps to 0, except for a completed lap and
// for the seat whose lap never wraps.
constexpr int walk_cell(int cell, bool lap_complete, int startIndex) {
    if (!lap_complete && cell > last_ring_cell && lap_wraps(startIndex)) {
        return cell % ring_length;
    }
    return cell;
}

// The cells a walk steps onto from `from` to `to` along increasing indices, past the wrap.
constexpr int walk_length(int from, int to) {
    return to >= from ? to - from : to + ring_length - from;
}

// The cell before `cell` on a captured token's way back: below 0 comes 51.
constexpr int ring_cell_before(int cell) {
    return cell - 1 < 0 ? last_ring_cell : cell - 1;
}

// Whether a landing on `cell` may capture: never on a safe cell. Exactly one opponent token on
// the cell is captured; two or more stay.
constexpr bool captures_on(int cell) {
    return !is_safe_cell(cell);
}

// A move that stopped on `endIndex` with steps left goes on into the home column.
constexpr bool enters_home_column(const Token& token) {
    return token.lap_complete && token.steps_into_home >= 1 && !token.in_home_column;
}

// The rest of such a move, from `startHome` to the cell `steps_into_home` - 1 above it; returns
// the cell its walk starts from.
constexpr int enter_home_column(Token& token, int startHome) {
    token.cell = startHome + token.steps_into_home - 1;
    token.in_home_column = true;
    return startHome;
}

// What follows a landing that did not go on into the home column.
enum class AfterLanding {
    choose,           // values are held and a token is out: choose for the next value
    discard_and_roll, // values are held but no token is out: they are given up, roll again
    extra_roll,       // all values used, and a capture or an arrival home earned another roll
    pass,             // the turn passes
};

constexpr AfterLanding after_landing(bool values_left, int tokens_out, bool extra_roll) {
    if (values_left) {
        return tokens_out > 0 ? AfterLanding::choose : AfterLanding::discard_and_roll;
    }
    return extra_roll ? AfterLanding::extra_roll : AfterLanding::pass;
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
constexpr bool may_choose_by_touch(int value, bool open) {
    return value == 6 || open;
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
constexpr int home_distance(const Token& token, int endHome) {
    constexpr int lap_discount = 51;
    return endHome - token.cell - (token.lap_wrapped ? lap_discount : 0);
}

// A seat's four tokens in token order; those that reached home are skipped wherever a rule walks
// the list.
using SeatTokens = std::array<Token, tokens_per_seat>;

// What the computer looks at when it chooses a token for the value in play.
struct ComputerTurn {
    const SeatTokens* tokens = nullptr; // the seat's own
    // The other three seats, in turn order after this one, whether or not they play.
    std::array<const SeatTokens*, 3> opponents{};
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

// The chase rule's distances in the order it found them, at most one per opponent seat; the seat
// logs "player front" followed by each.
class ChaseDistances {
public:
    void push_back(int distance) {
        if (size_ < distances_.size()) {
            distances_[size_++] = distance;
        }
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const int* begin() const { return distances_.data(); }
    const int* end() const { return distances_.data() + size_; }

private:
    std::array<int, 3> distances_{};
    std::size_t size_ = 0;
};

struct ComputerChoice {
    ComputerRule rule = ComputerRule::pass;
    int token = -1; // in the seat's token order; -1 for a pass
    ChaseDistances chase_distances;
};

ComputerChoice computer_choice(const ComputerTurn& turn);

} // namespace varnolet::ludo
