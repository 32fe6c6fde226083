// The turn steps played alone against the scene's frames at the default step: for every seed,
// game and seat count, the same rolls, moves (token and stop cell), winner, turns and frames.
#include "app/simulate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using varnolet::simulate::Game;
using varnolet::simulate::MatchOptions;
using varnolet::simulate::MatchResult;
using varnolet::simulate::Path;

struct DifferentialCase {
    Game game;
    int seats;
};

class TurnStepsTest : public ::testing::TestWithParam<DifferentialCase> {};

constexpr std::uint64_t seeds = 300;

TEST_P(TurnStepsTest, PlayEveryMatchAsTheScene) {
    const DifferentialCase param = GetParam();
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        MatchOptions steps;
        steps.game = param.game;
        steps.seats = param.seats;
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
    ::testing::Values(DifferentialCase{Game::ludo, 2}, DifferentialCase{Game::ludo, 3},
                      DifferentialCase{Game::ludo, 4}, DifferentialCase{Game::snakes, 2},
                      DifferentialCase{Game::snakes, 3}, DifferentialCase{Game::snakes, 4}),
    [](const auto& case_info) {
        return std::string(case_info.param.game == Game::ludo ? "Ludo" : "Snakes") +
               std::to_string(case_info.param.seats) + "Seats";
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
