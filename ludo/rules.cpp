// The commit arithmetic and the computer's ordered choice of a token.
#include "ludo/rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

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

// Cells 0 to 63 (the ring and yellow's home column) as bits of one word, so that a rule tests a
// cell, or a cell a value ahead, in one step. Cells above 63 lie in the home columns of red and
// green, which no capture reaches (an own token lands there only in its own column); only a
// chase from a home column looks that far, and it looks at the tokens.
constexpr int low_cells_end = 64;

// The bit of each cell below 64, none for the cells above. Every cell lies below 128 (the last
// home cell is 75); `cell_bit` keeps a look-up inside the table whatever it is handed.
constexpr std::array<std::uint64_t, 128> cell_bits = [] {
    std::array<std::uint64_t, 128> bits{};
    for (unsigned cell = 0; cell < low_cells_end; ++cell) {
        bits[cell] = std::uint64_t{1} << cell;
    }
    return bits;
}();
constexpr std::uint64_t cell_bit(int cell) {
    return cell_bits[static_cast<unsigned>(cell) % cell_bits.size()];
}

// Bit c of the result is bit c + `value` of `bits` (zero where that lies outside the word): the
// cells `value` ahead of each cell.
constexpr std::uint64_t ahead_by(std::uint64_t bits, int value) {
    if (value <= -low_cells_end || value >= low_cells_end) {
        return 0;
    }
    return value >= 0 ? bits >> static_cast<unsigned>(value)
                      : bits << static_cast<unsigned>(-value);
}

class LowCells {
public:
    // Without a branch: a choice gathers twelve tokens, and which are where follows the dice.
    void add(const Token& token) {
        bits_ |= cell_bit(token.cell) & (std::uint64_t{token.home} - 1);
    }
    // The cells `value` ahead of each cell: bit c is set when cell c + `value` is taken.
    std::uint64_t ahead_by(int value) const { return ludo::ahead_by(bits_, value); }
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
    const SeatTokens& first = *turn.opponents[0];
    const SeatTokens& second = *turn.opponents[1];
    const SeatTokens& third = *turn.opponents[2];
    LowCells cells;
    for (std::size_t t = 0; t < tokens_per_seat; ++t) {
        cells.add(first[t]);
        cells.add(second[t]);
        cells.add(third[t]);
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
    // A token reaches home with the value from one cell, and with every value held from
    // another; from no cell when fewer than two values are held.
    const int home_with_value = turn.endHome - value;
    int home_with_all = std::numeric_limits<int>::min();
    if (turn.chips == 3 || turn.chips == 2) {
        int held_sum = 0;
        for (const int held : turn.held) {
            held_sum += held;
        }
        home_with_all = turn.endHome - held_sum;
    }
    // Bit c: cell c + value is safe (every safe cell lies below 64).
    const std::uint64_t safe_ahead = ahead_by(safe_cell_bits, value);
    // Without branches: which tokens qualify follows the dice.
    Candidates found;
    for (unsigned t = 0; t < tokens_per_seat; ++t) {
        const Token& token = (*turn.tokens)[t];
        const int cell = token.cell;
        const unsigned bit = (1U << t) & all_if(!token.home);
        found.can_move |= bit & all_if(token.open & (cell <= home_with_value));
        found.home |= bit & all_if((cell == home_with_value) | (cell == home_with_all));
        found.safe |= bit & all_if((cell_bit(cell) & safe_ahead) != 0);
        found.closed |= bit & all_if(!token.open);
    }
    return found;
}

// The tokens among `can_move` that land on an opponent token's cell.
unsigned capturing(const ComputerTurn& turn, unsigned can_move, int value,
                   const LowCells& opponents) {
    const std::uint64_t taken_ahead = opponents.ahead_by(value);
    unsigned found = 0;
    for (unsigned t = 0; t < tokens_per_seat; ++t) {
        found |= (1U << t) & all_if((cell_bit((*turn.tokens)[t].cell) & taken_ahead) != 0);
    }
    return found & can_move;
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
        if (cell + reach < low_cells_end && !opponents.any_from(cell + nearest, cell + reach)) {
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
