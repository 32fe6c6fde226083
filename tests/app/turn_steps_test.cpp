// The turn steps played alone against the scene's frames at the default step: for every seed,
// game and seat count, the same rolls, moves (token and stop cell), winner, turns and frames.
#include "app/simulate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using varnolet::simulate::Game;
using varnolet::simulate::MatchOptions;
using varnolet::simulate::MatchResult;
using varnolet::simulate::Path;
using Level = varnolet::ludo::Level;

struct DifferentialCase {
    Game game;
    int seats;
    // Ludo: the computer's level of each seat, by seat index.
    std::array<Level, 4> levels{Level::classic, Level::classic, Level::classic, Level::classic};
    std::uint64_t seeds = 300;
    const char* name = "";
};

class TurnStepsTest : public ::testing::TestWithParam<DifferentialCase> {};

TEST_P(TurnStepsTest, PlayEveryMatchAsTheScene) {
    const DifferentialCase param = GetParam();
    for (std::uint64_t seed = 1; seed <= param.seeds; ++seed) {
        MatchOptions steps;
        steps.game = param.game;
        steps.seats = param.seats;
        steps.levels = param.levels;
        steps.seed = varnolet::simulate::match_seed(2024, seed);
        steps.frame_step = varnolet::simulate::default_frame_step(param.game);
        steps.trace = true;
        MatchOptions scene = steps;
        scene.scene = true;
        ASSERT_EQ(varnolet::simulate::path_of(steps), Path::turn_steps);
        ASSERT_EQ(varnolet::simulate::path_of(scene), Path::scene);
        const MatchResult expected = varnolet::simulate::play_match(scene);
        const MatchResult actual = varnolet::simulate::play_match(steps);
        SCOPED_TRACE("seed " + std::to_string(steps.seed));
        ASSERT_TRUE(expected.finished);
        ASSERT_FALSE(expected.trace.empty());
        EXPECT_TRUE(actual.finished);
        ASSERT_EQ(actual.trace, expected.trace);
        EXPECT_EQ(actual.winner, expected.winner);
        EXPECT_EQ(actual.turns, expected.turns);
        EXPECT_EQ(actual.frames, expected.frames);
        EXPECT_EQ(actual.game_seconds, expected.game_seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, TurnStepsTest,
    ::testing::Values(
        DifferentialCase{Game::ludo, 2}, DifferentialCase{Game::ludo, 3},
        DifferentialCase{Game::ludo, 4}, DifferentialCase{Game::snakes, 2},
        DifferentialCase{Game::snakes, 3}, DifferentialCase{Game::snakes, 4},
        // Easy and Hard choose alike in the scene and on the steps, from the same streams.
        DifferentialCase{Game::ludo,
                         2,
                         {Level::hard, Level::classic, Level::easy, Level::classic},
                         60,
                         "HardAgainstEasy"},
        DifferentialCase{Game::ludo,
                         4,
                         {Level::easy, Level::hard, Level::classic, Level::hard},
                         40,
                         "OfEveryLevel"}),
    [](const auto& case_info) {
        return std::string(case_info.param.game == Game::ludo ? "Ludo" : "Snakes") +
               std::to_string(case_info.param.seats) + "Seats" + case_info.param.name;
    });

// A match over the frame bound ends unfinished on both paths, after exactly the bound.
TEST(TurnSteps, AMatchOverTheFrameBoundEndsUnfinishedAsTheScenesDoes) {
    for (const Game game : {Game::ludo, Game::snakes}) {
        MatchOptions steps;
        steps.game = game;
        steps.seed = 3;
        steps.frame_step = varnolet::simulate::default_frame_step(game);
        steps.max_frames = 200;
        MatchOptions scene = steps;
        scene.scene = true;
        const MatchResult expected = varnolet::simulate::play_match(scene);
        const MatchResult actual = varnolet::simulate::play_match(steps);
        EXPECT_FALSE(expected.finished);
        EXPECT_FALSE(actual.finished);
        EXPECT_EQ(actual.frames, 200U);
        EXPECT_EQ(expected.frames, 200U);
    }
}

} // namespace
