// The commit arithmetic and the computer's ordered choice of a token.
#include "ludo/rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace varnolet::ludo {

Commit commit_move(Token& token, const SeatTrack& seat, int value) {
    Commit commit{CommitResult::opened, token.cell};
    if (token.open) {
        if (can_move(token.cell, value, home_cell(seat.startHome))) {
            token.cell += value;
            commit.result = CommitResult::moved;
        } else {
            commit.result = CommitResult::refused;
        }
    } else {
        // Opening puts the token on its start cell whatever the value.
        token.open = true;
    }
    if (token.in_home_column) {
        return commit;
    }

    int cell = token.cell;
    if (lap_wraps(seat.startIndex) && cell >= ring_length) {
        cell -= ring_length;
        token.cell = cell;
        commit.walk_from = commit.walk_from % ring_length;
    }
    token.lap_wrapped = token.lap_wrapped | (commit.walk_from > cell);
    // A token stands at most on `endIndex` before a move of at most six, and every lap's
    // `endIndex` is at least 7, so the quotient is 1: the walk stops on `endIndex`.
    if ((cell > seat.endIndex) & token.lap_wrapped & (seat.endIndex > 0)) {
        const int laps = cell / seat.endIndex;
        token.cell = laps * seat.endIndex;
        token.steps_into_home = cell - laps * seat.endIndex;
        token.lap_complete = true;
    }
    return commit;
}

namespace {

constexpr int none = -1;

// The opponents' tokens on cells 0 to 63 (the ring and yellow's home column), as bits: gathered
// once per choice, so that a rule tests a cell in one step. Cells above 63 lie in the home
// columns of red and green, which no capture reaches (an own token lands there only in its own
// column); only a chase from a home column looks that far, and it looks at the tokens.
class LowCells {
public:
    static constexpr int end = 64;

    // Without a branch: a choice gathers twelve tokens, and which are where follows the dice.
    void add_if(int cell, bool present) {
        const auto at = static_cast<unsigned>(cell);
        bits_ |= static_cast<std::uint64_t>(present & (at < end)) << (at % end);
    }
    bool has(int cell) const {
        const auto at = static_cast<unsigned>(cell);
        return (at < end) & ((bits_ >> (at % end) & 1U) != 0);
    }
    // Whether a cell from `first` to `last` (0 <= first <= last < 64) is taken.
    bool any_from(int first, int last) const {
        const std::uint64_t span = (std::uint64_t{2} << static_cast<unsigned>(last - first)) - 1;
        return (bits_ >> static_cast<unsigned>(first) & span) != 0;
    }

private:
    std::uint64_t bits_ = 0;
};

// The opponents' tokens still on the board (in the yard, on the ring or in a home column).
LowCells opponent_cells(const ComputerTurn& turn) {
    LowCells cells;
    for (const SeatTokens* seat : turn.opponents) {
        for (const Token& token : *seat) {
            cells.add_if(token.cell, !token.home);
        }
    }
    return cells;
}

// All bits set when `condition` holds, none otherwise: a mask built without a branch.
constexpr unsigned all_if(bool condition) {
    return 0U - static_cast<unsigned>(condition);
}

// The own tokens each rule may take, as bits in token order (bit t for token t), worked out in
// one pass over the four tokens; a rule then takes the first, or for rule 5 the last.
struct Candidates {
    unsigned can_move = 0; // open, on the board, and not past the home cell with the value
    unsigned capture = 0;  // can move and lands on an opponent token's cell
    unsigned home = 0;     // reaches the home cell with the value, or with every value held
    unsigned safe = 0;     // lands on a safe cell
    unsigned closed = 0;   // in the yard
};

Candidates candidates_of(const ComputerTurn& turn, int value) {
    const bool several_held = turn.chips == 3 || turn.chips == 2;
    int held_sum = 0;
    if (several_held) {
        for (const int held : turn.held) {
            held_sum += held;
        }
    }
    // Without branches: which tokens qualify follows the dice.
    Candidates found;
    for (unsigned t = 0; t < tokens_per_seat; ++t) {
        const Token& token = (*turn.tokens)[t];
        const int target = token.cell + value;
        const unsigned bit = (1U << t) & all_if(!token.home);
        found.can_move |= bit & all_if(token.open & (target <= turn.endHome));
        found.home |= bit & all_if((target == turn.endHome) |
                                   (several_held & (token.cell + held_sum == turn.endHome)));
        found.safe |= bit & all_if(is_safe_cell(target));
        found.closed |= bit & all_if(!token.open);
    }
    return found;
}

// The tokens among `can_move` that land on an opponent token's cell.
unsigned capturing(const ComputerTurn& turn, unsigned can_move, int value,
                   const LowCells& opponents) {
    unsigned found = 0;
    for (; can_move != 0; can_move &= can_move - 1) {
        const int t = std::countr_zero(can_move);
        found |= (1U << static_cast<unsigned>(t)) &
                 all_if(opponents.has((*turn.tokens)[static_cast<std::size_t>(t)].cell + value));
    }
    return found;
}

// The first token of a set of candidates, or none.
int first_of(unsigned tokens) {
    return tokens == 0 ? none : std::countr_zero(tokens);
}

// The last token of a set of candidates, or none.
int last_of(unsigned tokens) {
    return tokens == 0 ? none : std::bit_width(tokens) - 1;
}

// 6.1 Chase: the first open token that can move with an opponent token one to five cells ahead
// and further than the latest roll; each opponent seat adds the distance of its first such token
// in its token order to the log.
int chase(const ComputerTurn& turn, unsigned can_move, const LowCells& opponents,
          ChaseDistances& distances) {
    constexpr int reach = 5;
    const int nearest = std::max(1, turn.count + 1);
    if (nearest > reach) {
        return none;
    }
    for (; can_move != 0; can_move &= can_move - 1) {
        const int t = std::countr_zero(can_move);
        const int cell = (*turn.tokens)[static_cast<std::size_t>(t)].cell;
        // The bits answer for the ring; from a home column the tokens themselves are looked at.
        if (cell + reach < LowCells::end && !opponents.any_from(cell + nearest, cell + reach)) {
            continue;
        }
        bool marked = false;
        for (const SeatTokens* seat : turn.opponents) {
            for (const Token& other : *seat) {
                const int distance = other.cell - cell;
                if (!other.home && distance >= nearest && distance <= reach) {
                    distances.push_back(distance);
                    marked = true;
                    break; // on with the next seat for the same token
                }
            }
        }
        if (marked) {
            return t;
        }
    }
    return none;
}

// 6.2 Nearest to home among the open tokens that can move; the earlier token wins a tie.
int nearest_to_home(const ComputerTurn& turn, unsigned can_move) {
    int best = none;
    int best_key = 0;
    for (; can_move != 0; can_move &= can_move - 1) {
        const int t = std::countr_zero(can_move);
        const int key = home_distance((*turn.tokens)[static_cast<std::size_t>(t)], turn.endHome);
        if (best == none || key < best_key) {
            best = t;
            best_key = key;
        }
    }
    return best;
}

} // namespace

ComputerChoice computer_choice(const ComputerTurn& turn) {
    ComputerChoice choice;
    if (turn.held.empty() || turn.tokens == nullptr ||
        std::find(turn.opponents.begin(), turn.opponents.end(), nullptr) != turn.opponents.end()) {
        return choice;
    }
    const int value = turn.held.front();
    Candidates found = candidates_of(turn, value);
    // The opponents' cells matter only to a token that can move: to capture, or to chase.
    const LowCells opponents = found.can_move != 0 ? opponent_cells(turn) : LowCells{};
    found.capture = capturing(turn, found.can_move, value, opponents);
    const auto chosen = [&choice](ComputerRule rule, int token) {
        if (token == none) {
            return false;
        }
        choice.rule = rule;
        choice.token = token;
        return true;
    };
    // 1. Capture; 2. home; 3. a safe cell, with more than one token out or none left in the
    // yard; 4. a six opens the first closed token.
    const bool safe_rule = turn.openPuckCount > 1 || turn.openPuckCount == turn.totalpuck;
    const bool opening_rule = value == 6 && turn.openPuckCount < turn.totalpuck;
    if (chosen(ComputerRule::capture, first_of(found.capture)) ||
        chosen(ComputerRule::home, first_of(found.home)) ||
        chosen(ComputerRule::safe_cell, safe_rule ? first_of(found.safe) : none) ||
        chosen(ComputerRule::opening, opening_rule ? first_of(found.closed) : none)) {
        return choice;
    }
    // 5. With at most one token out: the last token that can move.
    if (turn.openPuckCount < 2) {
        chosen(ComputerRule::last_movable, last_of(found.can_move));
        return choice;
    }
    // 6. The chase, else the nearest to home.
    if (!chosen(ComputerRule::chase,
                chase(turn, found.can_move, opponents, choice.chase_distances))) {
        chosen(ComputerRule::nearest_to_home, nearest_to_home(turn, found.can_move));
    }
    return choice;
}

} // namespace varnolet::ludo
