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
// Each seat the turn is passed to, whether it plays or is passed over.
constexpr std::uint64_t pass = 1;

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
constexpr std::uint64_t pass = 1;
} // namespace snakes_frames

bool stopping(const MatchOptions& options) {
    return options.stop != nullptr && options.stop->load(std::memory_order_relaxed);
}

// The end of a match whose frames have been counted: won within the frame bound, or unfinished
// after exactly the bound, as the scene's frame loop would end it.
void end_match(MatchResult& result, const MatchOptions& options, std::uint64_t frames, int winner,
               int turns) {
    const std::uint64_t limit = frame_limit(options);
    result.finished = winner >= 0 && frames <= limit;
    result.winner = result.finished ? winner : -1;
    result.frames = std::min(frames, limit);
    result.turns = turns;
    result.game_seconds = static_cast<double>(result.frames) * default_frame_step(options.game);
}

// The trace entries of simulate's traces, as the scene path records them.
std::int64_t roll_entry(int seat, int face) {
    return seat * 10 + face;
}
std::int64_t ludo_move_entry(int seat, int cell, int token) {
    return 1'000'000 + seat * 10'000 + cell * 10 + token;
}
std::int64_t snakes_rest_entry(int seat, int square) {
    return 1'000'000 + seat * 1'000 + square;
}

} // namespace

MatchResult play_ludo_turn_steps(const MatchOptions& options) {
    MatchResult result;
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
    const std::uint64_t limit = frame_limit(options);
    std::uint64_t frames = 0;
    int turns = 1;
    int winner = -1;
    ludo::Move move;
    // The bound and a stop are looked at once a turn: frames only grow, so a match is won within
    // the bound exactly when its winning frame is.
    while (winner < 0) {
        const int seat = match.current;
        switch (match.phase) {
        case playerHandle::strike:
            ludo::roll(match, draws);
            frames += ludo_frames::touch;
            break;
        case playerHandle::striking:
            ludo::settle_roll(match);
            frames += ludo_frames::spin_and_settle;
            if (options.trace) {
                result.trace.push_back(
                    roll_entry(seat, match.seats[static_cast<std::size_t>(seat)].last_roll));
            }
            break;
        case playerHandle::thinking: {
            const int token =
                ludo::computer_move(match, level_streams[static_cast<std::size_t>(seat)]);
            if (token < 0) {
                ludo::no_move(match);
            } else {
                move = ludo::commit(match, token);
                if (options.trace) {
                    result.trace.push_back(ludo_move_entry(seat, move.walk_to, move.token));
                }
            }
            frames += ludo_frames::choice;
            break;
        }
        case playerHandle::movement:
            ludo::end_walk(match);
            frames += ludo_frames::walk(move.walk_from, move.walk_to);
            break;
        case playerHandle::colliding: {
            const ludo::Capture captured = ludo::capture(match);
            frames += ludo_frames::landing;
            if (captured.seat >= 0) {
                frames += ludo_frames::walk_back(captured.seat, captured.cell);
            }
            const ludo::LandingEnd end = ludo::finish_landing(match);
            if (end.into_home_column) {
                // The rest of the move is walked, then the landing comes again.
                frames += ludo_frames::home_column_walk(end.walk_from, end.walk_to);
                ludo::end_walk(match);
            }
            if (end.arrived_home) {
                winner = ludo::winner(match);
            }
            break;
        }
        case playerHandle::waiting:
            turns += ludo::pass(match) ? 1 : 0;
            frames += ludo_frames::pass;
            if (frames > limit) {
                end_match(result, options, frames, -1, turns);
                return result;
            }
            if (stopping(options)) {
                result.stopped = true;
                return result;
            }
            break;
        }
    }
    end_match(result, options, frames, winner, turns);
    return result;
}

MatchResult play_snakes_turn_steps(const MatchOptions& options) {
    MatchResult result;
    engine::Random draws(options.seed);
    snakes::Match match;
    match.against_computer = true;
    for (const int seat : playing_seats(options.seats)) {
        match.seats[static_cast<std::size_t>(seat)].plays = true;
        match.players += 1;
    }
    snakes::start_match(match, 0);
    const std::uint64_t limit = frame_limit(options);
    std::uint64_t frames = 0;
    int turns = 1;
    while (!match.over) {
        const int seat = match.current;
        const snakes::Seat& player = match.seats[static_cast<std::size_t>(seat)];
        switch (match.phase) {
        case playerHandle::strike:
            snakes::roll(match, draws);
            frames += snakes_frames::touch;
            break;
        case playerHandle::striking:
            snakes::settle_roll(match);
            frames += snakes_frames::spin_and_settle;
            if (options.trace) {
                result.trace.push_back(roll_entry(seat, player.last_roll));
            }
            break;
        case playerHandle::thinking:
            // Never entered; the scene would stand still in it until the frame bound.
            end_match(result, options, limit + 1, -1, turns);
            return result;
        case playerHandle::movement:
            snakes::end_walk(match);
            frames += snakes_frames::walk(player.last_roll);
            break;
        case playerHandle::colliding:
            snakes::jump(match);
            snakes::finish_move(match);
            frames += snakes_frames::landing;
            if (options.trace) {
                result.trace.push_back(snakes_rest_entry(seat, player.square));
            }
            break;
        case playerHandle::waiting:
            turns += snakes::pass(match) ? 1 : 0;
            frames += snakes_frames::pass;
            if (frames > limit) {
                end_match(result, options, frames, -1, turns);
                return result;
            }
            if (stopping(options)) {
                result.stopped = true;
                return result;
            }
            break;
        }
    }
    end_match(result, options, frames, match.current, turns);
    return result;
}

} // namespace varnolet::simulate
