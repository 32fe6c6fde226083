// Simulated matches: the default frame step plays every match as 1/60 s frames do, results do
// not depend on the number of threads, the statistics are those of every result, runaway matches
// end as unfinished, a stop or Ctrl-C ends a run with what it played, and the command line.
#include "app/simulate.h"
#include "ludo/level.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using varnolet::simulate::Game;
using varnolet::simulate::MatchOptions;
using varnolet::simulate::MatchResult;
using varnolet::simulate::play_match;

// Plays simulated Ludo and Snakes matches and compares the results with a second way of playing
// them, with totals worked out again here, or with known figures. The in-process tests call
// play_match for a single match and run for many; match_seed turns a run's seed and a match's
// index into that match's own seed, so a test can replay the matches of a run one by one. The
// command tests start the built program, through a shell pipe in run_program or through fork and
// exec where the test itself must signal the child, and check its exit status and output.
struct StepCase {
    Game game;
    std::uint64_t seeds;
};

class DefaultStepTest : public ::testing::TestWithParam<StepCase> {};

// The same rolls, moves, winner and turn count, seed by seed, for every seat count.
TEST_P(DefaultStepTest, PlaysEveryMatchAsSixtiethSecondFramesDo) {
    const StepCase param = GetParam();
    for (std::uint64_t seed = 1; seed <= param.seeds; ++seed) {
        for (const int seats : {2, 3, 4}) {
            // Filled by position, so a change in the order of the members of MatchOptions would
            // silently give these values another meaning. The last value turns on the trace that
            // is compared below.
            MatchOptions reference{param.game, seats, seed, 1.0 / 60, 2'000'000, true};
            // A copy, so that the frame step is the one thing in which the two matches differ.
            MatchOptions fast = reference;
            fast.frame_step = varnolet::simulate::default_frame_step(param.game);
            const MatchResult expected = play_match(reference);
            const MatchResult actual = play_match(fast);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(seats) + " seats");
            // The reference has to finish before a comparison means anything, so a failure here
            // ends the test. The later checks use EXPECT, which lets one bad match report each of
            // its differences.
            ASSERT_TRUE(expected.finished);
            EXPECT_TRUE(actual.finished);
            // Two empty traces would compare equal, so this keeps the next check from passing
            // without any roll or move in it.
            EXPECT_FALSE(expected.trace.empty());
            EXPECT_EQ(actual.trace, expected.trace);
            EXPECT_EQ(actual.winner, expected.winner);
            EXPECT_EQ(actual.turns, expected.turns);
            // Shows that the default step really is coarser: if it were 1/60 s too, the match
            // would be compared with itself.
            EXPECT_LT(actual.frames, expected.frames);
        }
    }
}

// With three seat counts for each seed, Ludo compares 4 x 3 = 12 pairs of matches and Snakes 20 x
// 3 = 60.
INSTANTIATE_TEST_SUITE_P(Games, DefaultStepTest,
                         ::testing::Values(StepCase{Game::ludo, 4}, StepCase{Game::snakes, 20}),
                         [](const auto& case_info) {
                             // The name ends up in the test's full name, where GoogleTest accepts
                             // letters, digits and underscores and needs each to be unique. A
                             // second case for the same game would need a name of its own.
                             return case_info.param.game == Game::ludo ? "Ludo" : "Snakes";
                         });

TEST(Simulate, ResultsDoNotDependOnTheNumberOfThreads) {
    for (const Game game : {Game::ludo, Game::snakes}) {
        varnolet::simulate::RunOptions options;
        options.game = game;
        options.seats = 3;
        options.matches = 12;
        options.seed = 99;
        options.jobs = 1;
        const auto one = varnolet::simulate::run(options);
        // With fewer threads than matches, each run has to share out its twelve matches, and they
        // may finish in any order.
        options.jobs = 4;
        const auto four = varnolet::simulate::run(options);
        EXPECT_EQ(one.wins, four.wins);
        // Exact comparison of floating-point figures, without a tolerance, so the figures must not
        // change with the order in which threads deliver results.
        EXPECT_EQ(one.turns.mean, four.turns.mean);
        EXPECT_EQ(one.turns.max, four.turns.max);
        EXPECT_EQ(one.game_seconds.median, four.game_seconds.median);
        // Without this, two runs that finished no match would agree on their wins and pass.
        EXPECT_EQ(one.unfinished, 0U);
        EXPECT_EQ(one.wins[3], 0U); // seat 3 does not play in a three-seat match
    }
}

TEST(Simulate, MatchOverTheFrameBoundIsReportedUnfinished) {
    varnolet::simulate::RunOptions options;
    options.game = Game::ludo;
    options.matches = 2;
    options.seed = 5;
    // Fifty frames are far too few to bring a Ludo match to its end, so both matches reach the
    // bound.
    options.max_frames = 50;
    const auto report = varnolet::simulate::run(options);
    EXPECT_EQ(report.unfinished, 2U);
    // The list keeps an entry for each of the four seats even when nobody wins, and an unfinished
    // match adds to none of them.
    EXPECT_EQ(report.wins, (std::vector<std::uint64_t>{0, 0, 0, 0}));
}

// A long match (about 2400 s of game time) at the smallest step is given its whole game time, not
// cut off by a frame count meant for larger steps: it plays as at 1/60 s frames.
TEST(Simulate, TheSmallestStepPlaysALongMatchToItsEnd) {
    MatchOptions reference;
    // This pair of run seed and match index was picked for the length of its match. Game and seats
    // stay at their defaults, so a change of those defaults changes the match as well.
    reference.seed = varnolet::simulate::match_seed(833, 0);
    MatchOptions small = reference;
    small.frame_step = varnolet::simulate::min_frame_step;
    const MatchResult expected = play_match(reference);
    const MatchResult actual = play_match(small);
    ASSERT_TRUE(expected.finished);
    // Guards the choice of seed: if a change of the rules made this match short, the test would no
    // longer reach the case it is for, and it fails here instead of passing.
    ASSERT_GT(expected.game_seconds, 2000);
    EXPECT_TRUE(actual.finished);
    EXPECT_EQ(actual.winner, expected.winner);
    EXPECT_EQ(actual.turns, expected.turns);
}

// Every step a run takes has frames for the whole time bound; steps above 1/60 s keep the frames
// of 1/60 s steps, since their game time runs ahead of the game's own clock.
TEST(Simulate, TheFrameBoundCoversTheTimeBoundAtEveryStep) {
    using varnolet::simulate::frame_bound;
    using varnolet::simulate::match_time_bound;
    for (const double step : {varnolet::simulate::min_frame_step, 0.0011, 0.01, 1.0 / 60}) {
        // Together the two checks pin the bound to the smallest whole number of frames that covers
        // the time. A bound of 100 s at steps of 0.01 s, for example, would take 10000 frames,
        // since 9999 reach only 99.99 s.
        EXPECT_GE(static_cast<double>(frame_bound(step)) * step, match_time_bound) << step;
        EXPECT_LT(static_cast<double>(frame_bound(step) - 1) * step, match_time_bound) << step;
    }
    // Dividing the time by these steps would give fewer frames, 3600 times fewer at 60 s than at
    // 1/60 s. Equality shows that the count is held at the larger figure.
    for (const double step : {0.02, 0.3, 4.0, 60.0}) {
        EXPECT_EQ(frame_bound(step), frame_bound(1.0 / 60)) << step;
    }
}

// Runs the real program; returns its exit status and standard output.
std::pair<int, std::string> run_program(const std::string& arguments) {
    // The shell splits the arguments at spaces and drops the error output, so what is read below
    // is standard output alone.
    const std::string command = std::string(VARNOLET_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    // Reads until the program closes its output. Closing the pipe earlier could end a program that
    // is still writing, and a line longer than the buffer simply arrives in several pieces.
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // A failed popen and a command ended by a signal both give -1, which cannot be mistaken for an
    // exit status, as those run from 0 to 255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The figures of a run are those of every match's result, sorted, to the last bit, for an odd and
// an even number of matches, at a step whose game seconds do not add up exactly.
TEST(Simulate, StatisticsAreThoseOfTheSortedResults) {
    constexpr double step = 0.3;
    std::vector<double> turns;
    std::vector<double> seconds;
    // One set of 21 results serves both counts below: the even case uses the first 20 of them,
    // because a match's seed depends on its index and not on how many matches are played.
    for (std::uint64_t index = 0; index < 21; ++index) {
        MatchOptions match;
        match.game = Game::snakes;
        // The run below leaves its seats at the default, so this number has to stay equal to that
        // default.
        match.seats = 4;
        match.seed = varnolet::simulate::match_seed(42, index);
        match.frame_step = step;
        const MatchResult result = play_match(match);
        ASSERT_TRUE(result.finished);
        turns.push_back(result.turns);
        seconds.push_back(result.game_seconds);
    }
    const auto expected = [](std::vector<double> values, std::size_t count) {
        // Cut before sorting: this keeps the first matches by index, which are those a shorter run
        // plays. Sorting first would keep the smallest values instead. The list is taken by value,
        // so the caller's stays whole for the next count.
        values.resize(count);
        std::sort(values.begin(), values.end());
        double sum = 0;
        // Added up in sorted order because rounding depends on the order: 0.1 + 0.2 + 0.3 gives
        // 0.6000000000000001 in doubles, while 0.3 + 0.2 + 0.1 gives 0.6. The exact comparison
        // below holds only if the run's sum rounds the same way.
        for (const double value : values) {
            sum += value;
        }
        // For 21 values this is index 10, the median itself. For 20 values it is also 10, and the
        // median is the mean of the values at 9 and 10.
        const std::size_t middle = count / 2;
        return std::array<double, 3>{sum / static_cast<double>(count),
                                     count % 2 == 1 ? values[middle]
                                                    : (values[middle - 1] + values[middle]) / 2,
                                     values.back()};
    };
    const auto figures = [](const varnolet::simulate::Statistics& stats) {
        return std::array<double, 3>{stats.mean, stats.median, stats.max};
    };
    for (const std::uint64_t count : {21U, 20U}) {
        varnolet::simulate::RunOptions options;
        options.game = Game::snakes;
        options.matches = count;
        options.seed = 42;
        options.jobs = 3;
        options.frame_step = step;
        const varnolet::simulate::Report report = varnolet::simulate::run(options);
        EXPECT_EQ(report.matches, count);
        EXPECT_FALSE(report.interrupted);
        EXPECT_EQ(figures(report.turns), expected(turns, count)) << count;
        EXPECT_EQ(figures(report.game_seconds), expected(seconds, count)) << count;
    }
}

TEST(Simulate, AStopEndsTheRunWithTheMatchesPlayedToTheirEnd) {
    // Atomic because the run watches it through a pointer while the progress callback sets it,
    // possibly on different threads. It has to outlive the run.
    std::atomic<bool> stop{false};
    varnolet::simulate::RunOptions options;
    options.game = Game::ludo;
    // The largest number of matches, so that the run ends through the stop and not by playing them
    // all.
    options.matches = varnolet::simulate::max_matches;
    options.jobs = 2;
    options.stop = &stop;
    options.progress = [&stop](std::uint64_t done, std::uint64_t) {
        // Not an exact match with 3, so the stop is also set if the callback skips that number.
        if (done >= 3) {
            stop = true;
        }
    };
    const varnolet::simulate::Report report = varnolet::simulate::run(options);
    EXPECT_TRUE(report.interrupted);
    EXPECT_EQ(report.requested, varnolet::simulate::max_matches);
    // A lower bound only, since the other thread may finish matches between the third one and the
    // moment the stop is seen.
    EXPECT_GE(report.matches, 3U);
    // Each counted match is a win of one seat or unfinished. A match broken off by the stop must
    // not enter the total without entering one of these counters.
    EXPECT_EQ(report.wins[0] + report.wins[1] + report.wins[2] + report.wins[3] + report.unfinished,
              report.matches);
}

TEST(SimulateCommand, PrintsOneJsonObject) {
    const auto [status, output] =
        run_program("simulate --game snakes --seats 2 --matches 3 --seed 4 --jobs 2 --json");
    // Has to hold before the parse, which throws on text that is not JSON, such as empty output.
    ASSERT_EQ(status, 0);
    const auto report = nlohmann::json::parse(output);
    EXPECT_EQ(report["matches"], 3);
    EXPECT_EQ(report["game"], "snakes");
    // Two players sit opposite each other on seats 0 and 2, yellow and red, so these two account
    // for all three matches.
    EXPECT_EQ(report["wins"]["yellow"].get<int>() + report["wins"]["red"].get<int>(), 3);
    EXPECT_EQ(report["unfinished"], 0);
    EXPECT_GT(report["matchesPerSecond"].get<double>(), 0);
}

TEST(SimulateCommand, LevelsReportWinsByLevelWithTheirIntervals) {
    const auto [status, output] =
        run_program("simulate --game ludo --seats 2 --matches 40 --seed 3 "
                    "--levels hard,easy --rotate --json");
    ASSERT_EQ(status, 0);
    const auto report = nlohmann::json::parse(output);
    EXPECT_EQ(report["levels"], nlohmann::json::array({"hard", "easy"}));
    const auto& by_level = report["wins_by_level"];
    ASSERT_EQ(by_level.size(), 2U);
    EXPECT_EQ(by_level["hard"].get<int>() + by_level["easy"].get<int>(), 40);
    EXPECT_EQ(report["wins"]["yellow"].get<int>() + report["wins"]["red"].get<int>(), 40);
    const auto& hard = report["shares_by_level"]["hard"];
    EXPECT_DOUBLE_EQ(hard["share"].get<double>(), by_level["hard"].get<double>() / 40);
    // Strict on both sides, which holds as long as Hard wins some of the forty matches but not
    // all: at 0 of 40 the lower end would meet the share, and at 40 of 40 the upper end would.
    EXPECT_LT(hard["low"].get<double>(), hard["share"].get<double>());
    EXPECT_GT(hard["high"].get<double>(), hard["share"].get<double>());

    // Without --levels the report is today's, with no level in it; Classic for every seat is the
    // same run.
    const auto plain = nlohmann::json::parse(
        run_program("simulate --game ludo --seats 4 --matches 30 --seed 9 --json").second);
    EXPECT_FALSE(plain.contains("wins_by_level"));
    // Rotating four equal levels leaves the seating as it was, so any difference from the plain
    // run would come from naming the levels, for instance through extra random draws.
    const auto classic = nlohmann::json::parse(
        run_program("simulate --game ludo --seats 4 --matches 30 --seed 9 --json "
                    "--levels classic,classic,classic,classic --rotate")
            .second);
    EXPECT_EQ(classic["wins"], plain["wins"]);
    EXPECT_EQ(classic["turns"], plain["turns"]);
    // Seats of the same level share one entry, so all thirty wins land in it.
    EXPECT_EQ(classic["wins_by_level"]["classic"], 30);

    const auto [text_status, text] =
        run_program("simulate --game ludo --seats 2 --matches 10 --seed 3 --levels hard,classic");
    EXPECT_EQ(text_status, 0);
    EXPECT_NE(text.find("levels: hard, classic\n"), std::string::npos) << text;
    // Classic opens this list although hard was given first, so the order here is not that of the
    // option.
    EXPECT_NE(text.find("wins by level: classic "), std::string::npos) << text;
    EXPECT_NE(text.find("(95 % CI "), std::string::npos) << text;
}

// Each level from each place equally often, and so moving first equally often.
TEST(Simulate, RotatedLevelsTakeEveryPlaceInTurn) {
    using varnolet::ludo::Level;
    const std::vector<Level> levels{Level::hard, Level::easy};
    for (std::uint64_t index = 0; index < 4; ++index) {
        const auto seats = varnolet::simulate::seat_levels(2, levels, true, index);
        // Two players use seats 0 and 2. Match 0 has Hard on seat 0 and Easy on seat 2, match 1
        // has them swapped, and match 2 begins again.
        EXPECT_EQ(seats[0], index % 2 == 0 ? Level::hard : Level::easy) << index;
        EXPECT_EQ(seats[2], index % 2 == 0 ? Level::easy : Level::hard) << index;
        // Seat 1 does not play and keeps the default level.
        EXPECT_EQ(seats[1], Level::classic);
        EXPECT_EQ(varnolet::simulate::seat_levels(2, levels, false, index)[0], Level::hard);
    }
    // Match 5 of four seats shifts by 5 mod 4 = 1: seat 0 takes the second level given, seat 1 the
    // third, seat 2 the fourth, and seat 3 wraps round to the first, which is Hard.
    const auto four = varnolet::simulate::seat_levels(
        4, {Level::hard, Level::classic, Level::classic, Level::easy}, true, 5);
    EXPECT_EQ(four,
              (std::array<Level, 4>{Level::classic, Level::classic, Level::easy, Level::hard}));
}

// Wilson's interval against figures worked out by hand, and at the edges.
TEST(Simulate, WinSharesCarryTheirNinetyFivePercentInterval) {
    const auto half = varnolet::simulate::share_of(50, 100);
    EXPECT_DOUBLE_EQ(half.share, 0.5);
    EXPECT_NEAR(half.low, 0.4038, 1e-4);
    EXPECT_NEAR(half.high, 0.5962, 1e-4);
    const auto none = varnolet::simulate::share_of(0, 20);
    // With no wins the lower end is a difference of two equal terms, which rounding may leave a
    // hair away from 0. The upper end is z² / (n + z²) = 3.84 / 23.84 = 0.1611 for z = 1.96.
    EXPECT_NEAR(none.low, 0, 1e-12);
    EXPECT_NEAR(none.high, 0.1611, 1e-4);
    const auto all = varnolet::simulate::share_of(20, 20);
    // The mirror image of no wins in twenty: 1 - 0.1611 = 0.8389.
    EXPECT_NEAR(all.low, 0.8389, 1e-4);
    EXPECT_NEAR(all.high, 1, 1e-12);
    // No matches at all must not divide by zero. A NaN would fail this check, as it equals
    // nothing.
    EXPECT_EQ(varnolet::simulate::share_of(0, 0).high, 0);
}

TEST(SimulateCommand, BadOptionsExitWithStatusTwo) {
    // Among these are a level left empty after a comma, a level in the wrong case, levels for a
    // game without them and an option without its value. The last two counts are 2^64 - 1 and 2^53
    // + 1, the first whole number that a double cannot hold.
    for (const char* arguments :
         {"simulate", "simulate --game chess --matches 1",
          "simulate --game ludo --matches 1 --levels hard,classic",
          "simulate --game ludo --seats 2 --matches 1 --levels hard,medium",
          "simulate --game ludo --seats 2 --matches 1 --levels hard,",
          "simulate --game ludo --seats 2 --matches 1 --levels Hard,classic",
          "simulate --game snakes --seats 2 --matches 1 --levels hard,classic",
          "simulate --game ludo --seats 5 --matches 1", "simulate --game ludo --matches 0",
          "simulate --game ludo --matches 1 --dt -1",
          "simulate --game ludo --matches 1 --dt 0.0005",
          "simulate --game ludo --matches 1 --jobs x", "simulate --game ludo --matches 1 --bogus 1",
          "simulate --game ludo --matches", "simulate --game ludo --matches 18446744073709551615",
          "simulate --game ludo --matches 9007199254740993"}) {
        // A program that could not be started gives 127 from the shell, so it does not pass for
        // one that refused its options.
        EXPECT_EQ(run_program(arguments).first, 2) << arguments;
    }
}

// Whether the process has a handler for this signal (its status in /proc lists the signals it
// catches).
bool catches(pid_t process, int signal) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) {
            // The mask is hexadecimal and starts after the seven characters of the label; stoull
            // skips the blank in between.
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            // Signal n is bit n - 1. A mask of 0x4002 has bits 1 and 14 set, which are SIGINT (2)
            // and SIGTERM (15).
            return (mask >> (signal - 1) & 1U) != 0;
        }
    }
    // Also the answer once the process is gone and its file cannot be opened, so a caller that
    // polls just tries again.
    return false;
}

// Ctrl-C stops a run far too long to finish: the report of the matches played so far comes out
// marked as interrupted, promptly, with the status of a program ended by Ctrl-C.
TEST(SimulateCommand, CtrlCReportsTheMatchesPlayedSoFar) {
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        // A writable array and not a pointer to a literal, because mkstemp puts the real name in
        // place of the X's.
        char out_path[] = "/tmp/varnolet-simulate-XXXXXX";
        const int out = ::mkstemp(out_path);
        ASSERT_GE(out, 0);
        std::vector<std::string> arguments{VARNOLET_BINARY, "simulate",   "--game", "snakes",
                                           "--matches",     "1000000000", "--jobs", "2",
                                           "--seed",        "3"};
        if (json) {
            arguments.emplace_back("--json");
        }
        // execv wants pointers ended by a null. They point into the strings of arguments, which
        // must not change or grow from here on. All of this is prepared before the fork, leaving
        // the child little to do but redirect its output and exec.
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out, 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out);
        // Polls every 10 ms for up to 30 s. The condition is tested before the deadline, so it
        // gets at least one try.
        const auto waited = [](auto&& condition) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!condition()) {
                if (std::chrono::steady_clock::now() > deadline) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        };
        // An interrupt that arrives before the handler is installed would end the process by the
        // signal itself, with no report.
        EXPECT_TRUE(waited([&] { return catches(child, SIGINT); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a few matches get played
        ::kill(child, SIGINT);
        int status = 0;
        const auto ended = std::chrono::steady_clock::now();
        // With WNOHANG, waitpid gives 0 while the child runs and its id once it has ended, filling
        // in status at that moment.
        if (!waited([&] { return ::waitpid(child, &status, WNOHANG) == child; })) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "still running 30 s after Ctrl-C";
        }
        EXPECT_LT(std::chrono::steady_clock::now() - ended, std::chrono::seconds(5));
        ASSERT_TRUE(WIFEXITED(status)) << status;
        // 128 + 2, the shell's convention for a program ended by SIGINT.
        EXPECT_EQ(WEXITSTATUS(status), 130);

        std::ifstream in(out_path);
        const std::string output((std::istreambuf_iterator<char>(in)), {});
        ::unlink(out_path);
        if (json) {
            const auto report = nlohmann::json::parse(output);
            EXPECT_EQ(report["interrupted"], true);
            EXPECT_EQ(report["requested"], 1000000000);
            const auto matches = report["matches"].get<std::uint64_t>();
            EXPECT_LT(matches, 1000000000U);
            // Four seats play by default, so all four colours count, and matches cut short by the
            // signal are in neither side of the equation.
            EXPECT_EQ(report["wins"]["yellow"].get<std::uint64_t>() +
                          report["wins"]["blue"].get<std::uint64_t>() +
                          report["wins"]["red"].get<std::uint64_t>() +
                          report["wins"]["green"].get<std::uint64_t>() +
                          report["unfinished"].get<std::uint64_t>(),
                      matches);
        } else {
            EXPECT_NE(output.find("interrupted: "), std::string::npos) << output;
            EXPECT_NE(output.find(" of 1000000000 matches played"), std::string::npos) << output;
            EXPECT_NE(output.find("matches per second"), std::string::npos) << output;
        }
    }
}

// Ctrl-C while the program still starts, here while its libraries start before main, ends it as
// any Ctrl-C does: the report of the matches played (none), with the status of Ctrl-C.
TEST(SimulateCommand, CtrlCDuringStartUpReportsNoMatchesPlayed) {
    char out_path[] = "/tmp/varnolet-simulate-XXXXXX";
    const int out = ::mkstemp(out_path);
    ASSERT_GE(out, 0);
    std::string binary = VARNOLET_BINARY;
    std::vector<std::string> arguments{binary,      "simulate",   "--game", "snakes",
                                       "--matches", "1000000000", "--json"};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The sanitizers' runtime wants to be the first library; the preloaded one comes before it.
    const char* const sanitizer = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and the new one follows after a colon, so it adds to the
    // caller's settings instead of replacing them.
    const std::string asan_options =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
    // Only the child sets the preload and sanitizer variables, so the test process and programs it
    // starts later keep their own environment.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, 1);
        ::setenv("LD_PRELOAD", VARNOLET_INTERRUPT_AT_LOAD, 1);
        ::setenv("ASAN_OPTIONS", asan_options.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out);
    int status = 0;
    // A plain blocking wait is enough here, since the interrupt comes from the preloaded library
    // and the test has no moment to time.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::ifstream in(out_path);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    ::unlink(out_path);
    // A program killed by the signal leaves no report, so this has to hold before the output is
    // parsed.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const auto report = nlohmann::json::parse(output);
    EXPECT_EQ(report["interrupted"], true);
    EXPECT_EQ(report["matches"], 0);
    EXPECT_EQ(report["requested"], 1000000000);
}

} // namespace
