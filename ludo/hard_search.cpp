// Hard's search and evaluation. The search plays each legal move of the value in play on a copy of
// the match, then the values still held, and an extra roll the turn earns over all six faces; a
// position where the turn has passed is weighed by the evaluation, which counts what each seat's
// tokens are worth, less what they stand to lose to the rivals' next rolls.
#include "ludo/hard_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace varnolet::ludo {
namespace {

// What the evaluation weighs, in steps of a token's lap.
namespace worth {
constexpr double token_out = 15;     // out of the yard: the six it took, and a token that can run
constexpr double step = 1;           // each step along its lap
constexpr double home_column = 6;    // up its home column, where nothing can take it
constexpr double home = 12;          // home, for good
constexpr double risk = 1.0;         // how much of a token's worth its danger costs
constexpr double leader_share = 0.5; // the strongest rival's part in the rivals' worth
constexpr double extra_roll = 5;     // a roll the search leaves unplayed
constexpr double won = 1e6;
} // namespace worth

// The steps of a lap: 0 on the start cell, 50 on the last ring cell, 51 to 56 up the home column.
constexpr int last_ring_step = ring_length - 2;
constexpr int first_column_step = last_ring_step + 1;

// The chance that a rival token this many steps behind a token lands on it in the rival's next
// turn: with one roll, after a six with the next, or after two sixes (a third voids the turn).
constexpr std::array<double, 18> hit_chance = [] {
    std::array<double, 18> chance{};
    constexpr double one = 1.0 / 6;
    for (int distance = 1; distance < 18; ++distance) {
        double p = 0;
        if (distance <= 6) {
            p += one;
        }
        if (distance <= 5 || (distance > 6 && distance <= 12)) {
            p += one * one;
        }
        if (distance <= 5 || (distance > 12 && distance < 18)) {
            p += one * one * one;
        }
        chance[static_cast<std::size_t>(distance)] = p;
    }
    return chance;
}();
// A token a few steps past a rival's start cell: the rival opens with a six and lands on it.
constexpr double hit_from_yard = 1.0 / 36;

// A token's steps along its lap, -1 in the yard.
int lap_steps(const Token& token, int seat) {
    if (!token.open) {
        return -1;
    }
    const SeatTrack& lap = track(seat);
    if (token.in_home_column || token.home) {
        return first_column_step + std::min(token.cell - lap.startHome, home_column_length - 1);
    }
    return (token.cell - lap.startIndex + ring_length) % ring_length;
}

// The steps `seat` needs from its start cell to ring cell `cell`, beyond its last ring step when
// its lap never passes there.
int steps_to(int seat, int cell) {
    return (cell - track(seat).startIndex + ring_length) % ring_length;
}

struct Board {
    // Tokens of each seat on each ring cell, and in each seat's yard.
    std::array<std::array<int, ring_length>, seat_count> on_cell{};
    std::array<int, ring_length> on_cell_total{};
    std::array<int, seat_count> in_yard{};
    // Ring tokens of each seat, by their lap steps.
    std::array<std::array<int, tokens_per_seat>, seat_count> ring_steps{};
    std::array<int, seat_count> ring_count{};
};

Board board_of(const Match& match) {
    Board board;
    for (int seat = 0; seat < seat_count; ++seat) {
        const Seat& owner = match.seats[static_cast<std::size_t>(seat)];
        if (!owner.plays) {
            continue;
        }
        const auto s = static_cast<std::size_t>(seat);
        for (const Token& token : owner.tokens) {
            if (!token.open) {
                board.in_yard[s] += 1;
            } else if (!token.home && !token.in_home_column && token.cell >= 0 &&
                       token.cell < ring_length) {
                const auto cell = static_cast<std::size_t>(token.cell);
                board.on_cell[s][cell] += 1;
                board.on_cell_total[cell] += 1;
                board.ring_steps[s][static_cast<std::size_t>(board.ring_count[s]++)] =
                    lap_steps(token, seat);
            }
        }
    }
    return board;
}

// The chance that some rival of `seat` takes its token on ring cell `cell` before `seat` moves
// again. Nobody takes a token on a safe cell, nor on a cell where two or more tokens stand that
// are not the rival's own.
double danger(const Match& match, const Board& board, int seat, int cell) {
    if (is_safe_cell(cell)) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(cell);
    double untouched = 1;
    for (int rival = 0; rival < seat_count; ++rival) {
        const auto r = static_cast<std::size_t>(rival);
        if (rival == seat || !match.seats[r].plays ||
            board.on_cell_total[at] - board.on_cell[r][at] >= 2) {
            continue;
        }
        const int target = steps_to(rival, cell);
        if (target > last_ring_step) {
            continue;
        }
        for (int i = 0; i < board.ring_count[r]; ++i) {
            const int distance = target - board.ring_steps[r][static_cast<std::size_t>(i)];
            if (distance > 0 && distance < static_cast<int>(hit_chance.size())) {
                untouched *= 1 - hit_chance[static_cast<std::size_t>(distance)];
            }
        }
        if (board.in_yard[r] > 0 && target >= 1 && target <= 6) {
            untouched *= 1 - hit_from_yard;
        }
    }
    return 1 - untouched;
}

// What a seat's tokens are worth where they stand.
double seat_worth(const Match& match, const Board& board, int seat) {
    double total = 0;
    for (const Token& token : match.seats[static_cast<std::size_t>(seat)].tokens) {
        if (!token.open) {
            continue;
        }
        if (token.home) {
            total += worth::token_out + worth::step * (first_column_step + home_column_length - 1) +
                     worth::home_column + worth::home;
            continue;
        }
        const int steps = lap_steps(token, seat);
        const double value = worth::token_out + worth::step * steps;
        if (token.in_home_column) {
            total += value + worth::home_column;
        } else {
            total += value * (1 - worth::risk * danger(match, board, seat, token.cell));
        }
    }
    return total;
}

// The rest of a committed move on the copy: its walk, the landing with its capture and arrival
// home, and its way on into the home column.
void play_move(Match& match, int token) {
    commit(match, token);
    for (int walk = 0; walk < 2; ++walk) {
        end_walk(match);
        capture(match);
        if (!finish_landing(match).into_home_column) {
            return;
        }
    }
}

// The dice of a branch of the search: the face it looks at.
struct GivenFace {
    int face = 1;
    int range(int /*min*/, int /*max_exclusive*/) const { return face; }
};

class Search {
public:
    explicit Search(int seat) : seat_(seat) {}

    // The best of the current seat's moves for the value in play, and what it is worth.
    double best_move(const Match& match, int rolls_left,
                     std::array<double, tokens_per_seat>* each) {
        const MoveList moves = legal_moves(match);
        if (moves.size == 0) {
            Match next = match;
            no_move(next);
            return leaf(next);
        }
        double best = -std::numeric_limits<double>::infinity();
        for (const int token : moves) {
            Match next = match;
            play_move(next, token);
            const double value = position(next, rolls_left);
            if (each != nullptr) {
                (*each)[static_cast<std::size_t>(token)] = value;
            }
            best = std::max(best, value);
        }
        return best;
    }

private:
    // A position within or after the turn, at best play by the seat for the rest of its turn.
    double position(const Match& match, int rolls_left) {
        if (match.seats[static_cast<std::size_t>(seat_)].tokens_home == tokens_per_seat) {
            return worth::won;
        }
        switch (match.phase) {
        case playerHandle::thinking:
            return best_move(match, rolls_left, nullptr);
        case playerHandle::strike:
            return extra_roll(match, rolls_left);
        default:
            return leaf(match);
        }
    }

    double leaf(const Match& match) {
        ++leaves_;
        return hard_evaluation(match, seat_);
    }

    // Another roll of the turn: the mean over the six faces, a six rolling on within the same
    // roll. Beyond the rolls the search looks at, the roll counts for a fixed worth.
    double extra_roll(const Match& match, int rolls_left) {
        if (rolls_left == 0) {
            return leaf(match) + worth::extra_roll;
        }
        double total = 0;
        for (int face = 1; face <= 6; ++face) {
            Match next = match;
            GivenFace dice{face};
            roll(next, dice);
            const RollEnd end = settle_roll(next);
            total += position(next, end == RollEnd::roll_again ? rolls_left : rolls_left - 1);
        }
        return total / 6;
    }

public:
    // The positions weighed so far.
    int leaves() const { return leaves_; }

private:
    int seat_;
    int leaves_ = 0;
};

// A turn with at most this many ways to play its held values also looks at the extra roll that
// a capture or an arrival home earns; with more (two sixes held) the lookahead would weigh
// thousands of positions, and the plain count of the roll serves.
constexpr int ways_to_look_further = 16;

} // namespace

double hard_evaluation(const Match& match, int seat) {
    const Board board = board_of(match);
    double rivals_total = 0;
    double strongest = -std::numeric_limits<double>::infinity();
    int rivals = 0;
    double own = 0;
    for (int other = 0; other < seat_count; ++other) {
        if (!match.seats[static_cast<std::size_t>(other)].plays) {
            continue;
        }
        const double value = seat_worth(match, board, other);
        if (other == seat) {
            own = value;
            continue;
        }
        rivals_total += value;
        strongest = std::max(strongest, value);
        ++rivals;
    }
    if (rivals == 0) {
        return own;
    }
    return own - worth::leader_share * strongest -
           (1 - worth::leader_share) * rivals_total / rivals;
}

int hard_choice(const Match& match, LevelStream& stream) {
    const MoveList moves = legal_moves(match);
    if (moves.size <= 1) {
        return moves.size == 1 ? moves.tokens[0] : -1;
    }
    // The search knows the dice only as six equal faces: no seat's forced six is in its copy.
    Match model = match;
    for (Seat& seat : model.seats) {
        seat.forced_six_roll = 0;
    }
    std::array<double, tokens_per_seat> values{};
    Search plain(match.current);
    double best = plain.best_move(model, 0, &values);
    if (plain.leaves() <= ways_to_look_further) {
        Search further(match.current);
        best = further.best_move(model, 1, &values);
    }
    constexpr double same = 1e-9;
    std::array<int, tokens_per_seat> ties{};
    int tied = 0;
    for (const int token : moves) {
        if (values[static_cast<std::size_t>(token)] >= best - same) {
            ties[static_cast<std::size_t>(tied++)] = token;
        }
    }
    return ties[static_cast<std::size_t>(tied == 1 ? 0 : stream.range(0, tied))];
}

} // namespace varnolet::ludo
