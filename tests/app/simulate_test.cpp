// Simulated matches: the default frame step plays every match as 1/60 s frames do, results do
// not depend on the number of threads, runaway matches end as unfinished, and the command line.
#include "app/simulate.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using varnolet::simulate::Game;
using varnolet::simulate::MatchOptions;
using varnolet::simulate::MatchResult;
using varnolet::simulate::play_match;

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
            MatchOptions reference{param.game, seats, seed, 1.0 / 60, 2'000'000, true};
            MatchOptions fast = reference;
            fast.frame_step = varnolet::simulate::default_frame_step(param.game);
            const MatchResult expected = play_match(reference);
            const MatchResult actual = play_match(fast);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(seats) + " seats");
            ASSERT_TRUE(expected.finished);
            EXPECT_TRUE(actual.finished);
            EXPECT_FALSE(expected.trace.empty());
            EXPECT_EQ(actual.trace, expected.trace);
            EXPECT_EQ(actual.winner, expected.winner);
            EXPECT_EQ(actual.turns, expected.turns);
            EXPECT_LT(actual.frames, expected.frames);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, DefaultStepTest,
                         ::testing::Values(StepCase{Game::ludo, 4}, StepCase{Game::snakes, 20}),
                         [](const auto& case_info) {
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
        options.jobs = 4;
        const auto four = varnolet::simulate::run(options);
        EXPECT_EQ(one.wins, four.wins);
        EXPECT_EQ(one.turns.mean, four.turns.mean);
        EXPECT_EQ(one.turns.max, four.turns.max);
        EXPECT_EQ(one.game_seconds.median, four.game_seconds.median);
        EXPECT_EQ(one.unfinished, 0U);
        EXPECT_EQ(one.wins[3], 0U); // seat 3 does not play in a three-seat match
    }
}

TEST(Simulate, MatchOverTheFrameBoundIsReportedUnfinished) {
    varnolet::simulate::RunOptions options;
    options.game = Game::ludo;
    options.matches = 2;
    options.seed = 5;
    options.max_frames = 50;
    const auto report = varnolet::simulate::run(options);
    EXPECT_EQ(report.unfinished, 2U);
    EXPECT_EQ(report.wins, (std::vector<std::uint64_t>{0, 0, 0, 0}));
}

// Runs the real program; returns its exit status and standard output.
std::pair<int, std::string> run_program(const std::string& arguments) {
    const std::string command = std::string(VARNOLET_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(SimulateCommand, PrintsOneJsonObject) {
    const auto [status, output] =
        run_program("simulate --game snakes --seats 2 --matches 3 --seed 4 --jobs 2 --json");
    ASSERT_EQ(status, 0);
    const auto report = nlohmann::json::parse(output);
    EXPECT_EQ(report["matches"], 3);
    EXPECT_EQ(report["game"], "snakes");
    EXPECT_EQ(report["wins"]["yellow"].get<int>() + report["wins"]["red"].get<int>(), 3);
    EXPECT_EQ(report["unfinished"], 0);
    EXPECT_GT(report["matchesPerSecond"].get<double>(), 0);
}

TEST(SimulateCommand, BadOptionsExitWithStatusTwo) {
    for (const char* arguments :
         {"simulate", "simulate --game chess --matches 1",
          "simulate --game ludo --seats 5 --matches 1", "simulate --game ludo --matches 0",
          "simulate --game ludo --matches 1 --dt -1", "simulate --game ludo --matches 1 --jobs x",
          "simulate --game ludo --matches 1 --bogus 1", "simulate --game ludo --matches"}) {
        EXPECT_EQ(run_program(arguments).first, 2) << arguments;
    }
}

} // namespace
