// Computer-only matches of the real game code, with no window and no sound, as fast as the
// machine allows: one match on demand, or many across threads with statistics. At the default
// frame step a match runs on the game's turn steps alone (ludo/match.h, snakes/match.h), with the
// frames the scene would take counted; at any other step, or when asked, it plays the scene's
// frames.
#pragma once

#include "ludo/level.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace varnolet::simulate {

enum class Game { ludo, snakes };

// The largest frame step that plays every match exactly as 1/60 s frames do (same rolls,
// moves, winner and turn count); tests/app/simulate_test.cpp checks it on many seeds.
double default_frame_step(Game game);

// A match still running after this much game time is reported as unfinished: two million frames
// of the game's own 1/60 s, over nine hours, where the longest of many thousand matches lasts
// well under an hour.
inline constexpr double match_time_bound = 2'000'000.0 / 60;

// The smallest frame step a run takes: below it the frames that the time bound needs grow past
// tens of millions per match, for results no truer than those of 1/60 s frames.
inline constexpr double min_frame_step = 0.001;

// How many frames of this step a match may run before it counts as unfinished: the frames that
// cover the time bound, and at steps above 1/60 s the frames of 1/60 s steps, since a match takes
// no more frames at a larger step (each wait and each walk lasts at least one frame) while its
// game time grows with the step.
std::uint64_t frame_bound(double frame_step);

// How a match is played: on the turn's steps alone (at the default step only) or frame by frame
// in the scene.
enum class Path { turn_steps, scene };

struct MatchOptions {
    Game game = Game::ludo;
    int seats = 4;
    std::uint64_t seed = 1;
    double frame_step = 1.0 / 60;
    // A match still running after this many frames is reported as unfinished; 0: the frame bound
    // of the step, so that a match is unfinished only when it would not end in the time bound.
    std::uint64_t max_frames = 0;
    // Record the decisions (rolls and moves) in `MatchResult::trace`.
    bool trace = false;
    // When set and it turns true, the match stops after the frame under way (`stopped`); on the
    // turn steps, where a match takes well under a millisecond, before it starts.
    const std::atomic<bool>* stop = nullptr;
    // The scene's frames even at the default step.
    bool scene = false;
    // How the computer plays each seat, by seat index (Ludo only).
    std::array<ludo::Level, 4> levels{ludo::Level::classic, ludo::Level::classic,
                                      ludo::Level::classic, ludo::Level::classic};
};

// The path a match with these options takes.
Path path_of(const MatchOptions& options);

// The most frames a match with these options may run: `max_frames`, or the frame bound of its
// step.
std::uint64_t frame_limit(const MatchOptions& options);

struct MatchResult {
    bool finished = false;
    int winner = -1; // seat index
    int turns = 0;
    // Scaled time on the simulated clock, which moves by whole frame steps: real durations at
    // 1/60 s frames, longer at larger steps (each wait and each step lasts at least one frame).
    double game_seconds = 0;
    std::uint64_t frames = 0;
    // Stopped from outside before it was won or reached the frame bound: it counts for nothing.
    bool stopped = false;
    std::vector<std::int64_t> trace;
};

MatchResult play_match(const MatchOptions& options);

// The seat indices that take part with this many seats: the seats the computer set-up picks
// around seat 0 (2: 0 and 2; 3: 0, 1 and 2; 4: all), seat 0 moving first.
std::span<const int> playing_seats(int seats);

// The levels of the seats of match `index` of a run (by seat index): `levels` gives one per
// playing seat in the order they play, Classic when empty; `rotate` turns them by `index`
// places, so that each level plays from each place, and moves first, equally often.
std::array<ludo::Level, 4> seat_levels(int seats, const std::vector<ludo::Level>& levels,
                                       bool rotate, std::uint64_t index);

// Seed of match `index` of a run: independent of how matches are spread over threads.
std::uint64_t match_seed(std::uint64_t run_seed, std::uint64_t index);

struct Statistics {
    double mean = 0;
    double median = 0;
    double max = 0;
};

// The most matches one run plays: every count up to it is exact as a double, so that the
// figures derived from the counts (and a JSON reader of the report) hold them exactly.
inline constexpr std::uint64_t max_matches = std::uint64_t{1} << 53U;

struct RunOptions {
    Game game = Game::ludo;
    int seats = 4;
    std::uint64_t matches = 1; // at most max_matches
    std::uint64_t seed = 1;
    int jobs = 0;                 // 0: all cores
    double frame_step = 0;        // 0: the default step; else at least min_frame_step
    std::uint64_t max_frames = 0; // 0: the frame bound of the step
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    // When set and it turns true, the workers stop within a frame and the run reports the
    // matches played to their end by then.
    const std::atomic<bool>* stop = nullptr;
    bool scene = false; // the scene's frames even at the default step
    // Ludo: the computer's level for each playing seat, in the order the seats play (empty:
    // Classic for all), and whether each match turns them one place further.
    std::vector<ludo::Level> levels;
    bool rotate = false;
};

// A share of the matches with its 95 % confidence interval (Wilson's score interval).
struct Share {
    double share = 0;
    double low = 0;
    double high = 0;
};
Share share_of(std::uint64_t wins, std::uint64_t matches);

struct Report {
    std::uint64_t requested = 0;
    // Matches played to their end (won, or to the frame bound), all of them unless interrupted.
    std::uint64_t matches = 0;
    bool interrupted = false;
    std::uint64_t unfinished = 0;
    std::vector<std::uint64_t> wins; // by seat, four entries
    // By level (in the order of ludo::all_levels): the wins of the seats that played at it.
    std::array<std::uint64_t, 3> wins_by_level{};
    Statistics turns;
    Statistics game_seconds;
    double wall_seconds = 0;
    double matches_per_second = 0;
    int jobs = 1;
    double frame_step = 0;
};

Report run(const RunOptions& options);

// From now until the run's end a Ctrl-C asks the run to stop, so that it reports what it played,
// none when the Ctrl-C came before it began; the program calls it before anything else.
void catch_interrupts();

// `varnolet simulate ...`: parses the options, runs, prints; exit status 0, or 2 for bad options,
// or 130 when Ctrl-C interrupted the run.
int run_command(int argc, char** argv);

} // namespace varnolet::simulate
