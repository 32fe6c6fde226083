// The commit arithmetic and the computer's ordered choice of a token.
#include "ludo/rules.h"

#include <optional>

namespace varnolet::ludo {

CommitResult commit_move(TokenState& token, const SeatTrack& seat, int value) {
    token.nextcount = token.previousCount;
    CommitResult result = CommitResult::opened;
    if (token.isOpen) {
        if (can_move(token.previousCount, value, home_cell(seat.startHome))) {
            token.previousCount += value;
            result = CommitResult::moved;
        } else {
            result = CommitResult::refused;
        }
    } else {
        // Opening puts the token on its start cell whatever the value.
        token.isOpen = true;
    }
    if (token.isHome) {
        return result;
    }

    int cell = token.previousCount;
    if (lap_wraps(seat.startIndex) && cell >= ring_length) {
        cell -= ring_length;
        token.previousCount = cell;
        token.nextcount = token.nextcount % ring_length;
    }
    if (token.nextcount > cell && !token.player_start) {
        token.player_start = true;
    }
    // A token stands at most on `endIndex` before a move of at most six, and every lap's
    // `endIndex` is at least 7, so the quotient is 1: the walk stops on `endIndex`.
    if (cell > seat.endIndex && token.player_start && seat.endIndex > 0) {
        const int laps = cell / seat.endIndex;
        token.previousCount = laps * seat.endIndex;
        token.remainingNo = cell - laps * seat.endIndex;
        token.roundcomplete = true;
    }
    return result;
}

namespace {

using Found = std::optional<int>;

// 1. Capture: the first open token that can move whose plain sum (no wrap) is the cell of any
// opponent token, whatever that token's state.
Found capture(const ComputerTurn& turn, int value) {
    for (std::size_t t = 0; t < turn.tokens.size(); ++t) {
        const TokenState& token = turn.tokens[t];
        if (!movable(token)) {
            continue;
        }
        for (const std::span<const TokenState> seat : turn.opponents) {
            for (const TokenState& other : seat) {
                if (token.previousCount + value == other.previousCount) {
                    return static_cast<int>(t);
                }
            }
        }
    }
    return std::nullopt;
}

// 2. Home: the first token, in any state, that reaches its home cell exactly with this value,
// or with all two or three values held. It moves by the value in play only.
Found home(const ComputerTurn& turn, int value) {
    int held_sum = 0;
    for (const int held : turn.held) {
        held_sum += held;
    }
    const bool several_held = turn.chips == 3 || turn.chips == 2;
    for (std::size_t t = 0; t < turn.tokens.size(); ++t) {
        const int cell = turn.tokens[t].previousCount;
        if (cell + value == turn.endHome || (several_held && cell + held_sum == turn.endHome)) {
            return static_cast<int>(t);
        }
    }
    return std::nullopt;
}

// 3. Safe cell, with more than one token out or none left in the yard: the first token, in any
// state, whose plain sum is a safe cell.
Found safe_cell(const ComputerTurn& turn, int value) {
    if (!(turn.openPuckCount > 1 || turn.openPuckCount == turn.totalpuck)) {
        return std::nullopt;
    }
    for (std::size_t t = 0; t < turn.tokens.size(); ++t) {
        if (is_safe_cell(turn.tokens[t].previousCount + value)) {
            return static_cast<int>(t);
        }
    }
    return std::nullopt;
}

// 4. Opening: a six brings out the first closed token.
Found opening(const ComputerTurn& turn, int value) {
    if (value != 6 || turn.openPuckCount >= turn.totalpuck) {
        return std::nullopt;
    }
    for (std::size_t t = 0; t < turn.tokens.size(); ++t) {
        if (!turn.tokens[t].isOpen) {
            return static_cast<int>(t);
        }
    }
    return std::nullopt;
}

// 5. The last open token in token order that can move.
Found last_movable(const ComputerTurn& turn) {
    for (std::size_t t = turn.tokens.size(); t-- > 0;) {
        if (movable(turn.tokens[t])) {
            return static_cast<int>(t);
        }
    }
    return std::nullopt;
}

// 6.1 Chase: the first open token that can move with an opponent token one to five cells ahead
// and further than the latest roll; each opponent seat adds at most one distance to the log.
Found chase(const ComputerTurn& turn, std::vector<int>& distances) {
    for (std::size_t t = 0; t < turn.tokens.size(); ++t) {
        const TokenState& token = turn.tokens[t];
        if (!movable(token)) {
            continue;
        }
        bool marked = false;
        for (const std::span<const TokenState> seat : turn.opponents) {
            for (const TokenState& other : seat) {
                const int distance = other.previousCount - token.previousCount;
                if (distance >= 1 && distance <= 5 && distance > turn.count) {
                    distances.push_back(distance);
                    marked = true;
                    break; // on with the next seat for the same token
                }
            }
        }
        if (marked) {
            return static_cast<int>(t);
        }
    }
    return std::nullopt;
}

// 6.2 Nearest to home among the open tokens that can move; the earlier token wins a tie.
Found nearest_to_home(const ComputerTurn& turn) {
    Found best;
    int best_key = 0;
    for (std::size_t t = 0; t < turn.tokens.size(); ++t) {
        const TokenState& token = turn.tokens[t];
        if (!movable(token)) {
            continue;
        }
        const int key = home_distance(token, turn.endHome);
        if (!best || key < best_key) {
            best = static_cast<int>(t);
            best_key = key;
        }
    }
    return best;
}

} // namespace

ComputerChoice computer_choice(const ComputerTurn& turn) {
    ComputerChoice choice;
    if (turn.held.empty()) {
        return choice;
    }
    const int value = turn.held.front();
    const auto chosen = [&choice](ComputerRule rule, Found token) {
        if (!token) {
            return false;
        }
        choice.rule = rule;
        choice.token = *token;
        return true;
    };
    if (chosen(ComputerRule::capture, capture(turn, value)) ||
        chosen(ComputerRule::home, home(turn, value)) ||
        chosen(ComputerRule::safe_cell, safe_cell(turn, value)) ||
        chosen(ComputerRule::opening, opening(turn, value))) {
        return choice;
    }
    if (turn.openPuckCount < 2) {
        chosen(ComputerRule::last_movable, last_movable(turn));
        return choice;
    }
    if (!chosen(ComputerRule::chase, chase(turn, choice.chase_distances))) {
        chosen(ComputerRule::nearest_to_home, nearest_to_home(turn));
    }
    return choice;
}

} // namespace varnolet::ludo
