// Computer-only matches played on the turn steps, and the scene's frame count at the default
// step (4 s). At that step every timed wait ends in the next frame and every walk, walk back,
// flight and slide moves at least one cell or square a frame (default_frame_step says why), so
// the frames of a step follow from what it decided. tests/app/turn_steps_test.cpp holds the
// count to the scene's, match by match.
#include "app/turn_step_matches.h"

#include "engine/random.h"
#include "ludo/computer.h"
#include "ludo/match.h"
#include "snakes/match.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace varnolet::simulate {
namespace {

// The frames of the Ludo scene at the default step.
namespace ludo_frames {
// The roll: the frame of the touch on the dice (at once for the computer), then the frame that
// ends the spin and the one that ends the settled face, where the value is held and decides.
constexpr std::uint64_t touch = 1;
constexpr std::uint64_t spin_and_settle = 2;
constexpr std::uint64_t choice = 1;
// The landing, or the frame that finds a captured token back in its yard.
constexpr std::uint64_t landing = 1;

// A committed move: the first frame steps onto the cell the token stands on (or out of the yard
// onto its start cell), then one frame per cell.
constexpr std::uint64_t walk(int from, int to) {
    return static_cast<std::uint64_t>(ludo::walk_length(from, to)) + 1;
}
// The rest of a move into the home column: one frame per cell, from `startHome`.
constexpr std::uint64_t home_column_walk(int from, int to) {
    return static_cast<std::uint64_t>(to - from) + 1;
}
// A captured token walks back cell by cell from `cell` to the cell after its start cell, then in
// one frame to its yard place; the capturing seat waits for it.
constexpr std::uint64_t walk_back(int seat, int cell) {
    return static_cast<std::uint64_t>(ludo::walk_length(ludo::track(seat).startIndex, cell)) + 1;
}
} // namespace ludo_frames

// The frames of the Snakes and Ladders scene at the default step.
namespace snakes_frames {
// The roll: the frame of the touch, then the end of the spin and the end of the settled face.
constexpr std::uint64_t touch = 1;
constexpr std::uint64_t spin_and_settle = 2;
// A walk of `squares`: a frame onto each square, and a frame of the pause on every square but
// the last, where the phase moves on at once.
constexpr std::uint64_t walk(int squares) {
    return 2 * static_cast<std::uint64_t>(squares) - 1;
}
// The landing, its slide included.
constexpr std::uint64_t landing = 1;
} // namespace snakes_frames

// The frames and turns of a match as it is played, and how it ends: won within the frame bound,
// or unfinished after exactly the bound, as the scene's frame loop would end it. The bound is
// looked at once a turn: frames only grow, so a match is won within the bound exactly when its
// winning frame is.
struct MatchCount {
    std::uint64_t limit = 0;
    std::uint64_t frames = 0;
    int turns = 1;

    // The frame of a pass, one more turn when the next seat plays. False once the match is past
    // the bound.
    bool passed(bool next_seat_plays) {
        frames += 1;
        turns += next_seat_plays ? 1 : 0;
        return frames <= limit;
    }

    MatchResult end(int winner, Game game) const {
        MatchResult result;
        result.finished = winner >= 0 && frames <= limit;
        result.winner = result.finished ? winner : -1;
        result.frames = std::min(frames, limit);
        result.turns = turns;
        result.game_seconds = static_cast<double>(result.frames) * default_frame_step(game);
        return result;
    }
};

// The decisions of a match in simulate's trace, as the scene path records them, or nothing.
struct Recorded {
    std::vector<std::int64_t> entries;
    void roll(int seat, int face) { entries.push_back(seat * 10 + face); }
    void ludo_move(int seat, int cell, int token) {
        entries.push_back(1'000'000 + seat * 10'000 + cell * 10 + token);
    }
    void snakes_rest(int seat, int square) { entries.push_back(1'000'000 + seat * 1'000 + square); }
};
struct Untraced {
    void roll(int /*seat*/, int /*face*/) {}
    void ludo_move(int /*seat*/, int /*cell*/, int /*token*/) {}
    void snakes_rest(int /*seat*/, int /*square*/) {}
};

template <class Trace> MatchResult ludo_match(const MatchOptions& options, Trace& trace) {
    engine::Random draws(options.seed);
    ludo::Match match = ludo::new_match();
    for (const int seat : playing_seats(options.seats)) {
        match.seats[static_cast<std::size_t>(seat)].plays = true;
    }
    for (std::size_t seat = 0; seat < match.seats.size(); ++seat) {
        match.seats[seat].level = options.levels[seat];
    }
    // Each seat's level draws from a stream of its own, never from the dice.
    ludo::LevelStreams level_streams = ludo::level_streams(options.seed);
    ludo::start_match(match, 0, draws);
    MatchCount count{frame_limit(options)};
    int winner = -1;
    ludo::Move move;
    // A roll is always followed by its end, and a commit by its walk and landing: each run of
    // them is one pass of the loop.
    while (winner < 0) {
        const int seat = match.current;
        switch (match.phase) {
        case playerHandle::strike:
            ludo::roll(match, draws);
            count.frames += ludo_frames::touch;
            [[fallthrough]];
        case playerHandle::striking:
            ludo::settle_roll(match);
            count.frames += ludo_frames::spin_and_settle;
            trace.roll(seat, match.seats[static_cast<std::size_t>(seat)].last_roll);
            break;
        case playerHandle::thinking: {
            const int token =
                ludo::computer_move(match, level_streams[static_cast<std::size_t>(seat)]);
            count.frames += ludo_frames::choice;
            if (token < 0) {
                ludo::no_move(match);
                break;
            }
            move = ludo::commit(match, token);
            trace.ludo_move(seat, move.walk_to, move.token);
            [[fallthrough]];
        }
        case playerHandle::movement:
            ludo::end_walk(match);
            count.frames += ludo_frames::walk(move.walk_from, move.walk_to);
            [[fallthrough]];
        case playerHandle::colliding: {
            const ludo::Capture captured = ludo::capture(match);
            count.frames += ludo_frames::landing;
            if (captured.seat >= 0) {
                count.frames += ludo_frames::walk_back(captured.seat, captured.cell);
            }
            const ludo::LandingEnd end = ludo::finish_landing(match);
            if (end.into_home_column) {
                // The rest of the move is walked, then the landing comes again.
                count.frames += ludo_frames::home_column_walk(end.walk_from, end.walk_to);
                ludo::end_walk(match);
            }
            if (end.arrived_home) {
                winner = ludo::winner(match);
            }
            break;
        }
        case playerHandle::waiting:
            if (!count.passed(ludo::pass(match))) {
                return count.end(-1, options.game);
            }
            break;
        }
    }
    return count.end(winner, options.game);
}

template <class Trace> MatchResult snakes_match(const MatchOptions& options, Trace& trace) {
    engine::Random draws(options.seed);
    snakes::Match match;
    for (const int seat : playing_seats(options.seats)) {
        match.seats[static_cast<std::size_t>(seat)].plays = true;
    }
    snakes::start_match(match, 0);
    MatchCount count{frame_limit(options)};
    // A roll is always followed by its end, and a walk by its landing: a turn's roll, walk and
    // landing are one pass of the loop, and the pass that follows them ends it.
    while (!match.over) {
        const int seat = match.current;
        const snakes::Seat& player = match.seats[static_cast<std::size_t>(seat)];
        switch (match.phase) {
        case playerHandle::strike:
            snakes::roll(match, draws);
            count.frames += snakes_frames::touch;
            [[fallthrough]];
        case playerHandle::striking:
            snakes::settle_roll(match);
            count.frames += snakes_frames::spin_and_settle;
            trace.roll(seat, player.last_roll);
            if (match.phase != playerHandle::movement) {
                break; // void: the turn passes
            }
            [[fallthrough]];
        case playerHandle::movement:
            snakes::end_walk(match);
            count.frames += snakes_frames::walk(player.last_roll);
            [[fallthrough]];
        case playerHandle::colliding:
            snakes::jump(match);
            if (snakes::at_finish(match)) {
                snakes::finish_race(match, true);
            }
            snakes::end_move(match);
            count.frames += snakes_frames::landing;
            trace.snakes_rest(seat, player.square);
            break;
        case playerHandle::thinking:
            // Never entered; the scene would stand still in it until the bound.
            count.frames = count.limit + 1;
            return count.end(-1, options.game);
        case playerHandle::waiting:
            break;
        }
        // Every phase above ends in `waiting`: the pass, unless the race is over.
        if (match.over) {
            break;
        }
        if (!count.passed(snakes::pass(match))) {
            return count.end(-1, options.game);
        }
    }
    return count.end(match.current, options.game);
}

// A match with or without its trace. A match on the turn steps takes well under a millisecond,
// so a stop from outside is looked at before it starts.
template <class Play> MatchResult traced_or_not(const MatchOptions& options, const Play& play) {
    if (options.stop != nullptr && options.stop->load(std::memory_order_relaxed)) {
        MatchResult result;
        result.stopped = true;
        return result;
    }
    if (options.trace) {
        Recorded trace;
        MatchResult result = play(options, trace);
        result.trace = std::move(trace.entries);
        return result;
    }
    Untraced trace;
    return play(options, trace);
}

} // namespace

MatchResult play_ludo_turn_steps(const MatchOptions& options) {
    return traced_or_not(
        options, [](const MatchOptions& match, auto& trace) { return ludo_match(match, trace); });
}

MatchResult play_snakes_turn_steps(const MatchOptions& options) {
    return traced_or_not(
        options, [](const MatchOptions& match, auto& trace) { return snakes_match(match, trace); });
}

} // namespace varnolet::simulate
