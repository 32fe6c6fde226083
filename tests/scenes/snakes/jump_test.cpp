// Snakes and ladders: every row of the jump table, the straight slide, the clips (twice on
// square 4), no chaining from an end square, and the win test on square 100.
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "snakes/rules.h"
#include "snakes_match_fixture.h"

#include <cmath>

namespace {

using engine::Vec3;
using snakes_testing::SnakesMatchTest;
using varnolet::playerHandle;

struct JumpRow {
    int start;
    int end;
    int slot;
    int plays;
};

// The table as the rules give it, in their test order.
const JumpRow jump_rows[] = {
    {4, 35, 3, 2},  {23, 43, 3, 1}, {32, 67, 3, 1}, {41, 62, 3, 1}, {71, 91, 3, 1},
    {76, 95, 3, 1}, {92, 54, 4, 1}, {99, 12, 4, 1}, {26, 10, 4, 1}, {31, 7, 4, 1},
    {36, 2, 4, 1},  {59, 20, 4, 1}, {72, 33, 4, 1}, {79, 45, 4, 1},
};

class JumpTest : public SnakesMatchTest, public ::testing::WithParamInterface<JumpRow> {};

TEST_P(JumpTest, WalkEndingOnTheStartSlidesStraightToTheEnd) {
    const JumpRow row = GetParam();
    configure({{0, false}, {2, false}}, 0, true, 2);
    place(0, row.start - 1);
    engine.random().force_next(1);
    frames_until(playerHandle::colliding);
    ASSERT_TRUE(on_square(0, row.start));
    take_effects();

    const Vec3 from = square(row.start);
    const Vec3 to = square(row.end);
    headless.frames(1); // the jump is found in the first frame of the phase
    std::vector<std::pair<int, float>> expected(static_cast<std::size_t>(row.plays),
                                                {row.slot, 0.5F});
    EXPECT_EQ(take_effects(), expected);
    EXPECT_EQ(state(0).square, row.end);
    EXPECT_EQ(seat(0).nextcount, row.end);
    EXPECT_FALSE(on_square(0, row.start));
    EXPECT_EQ(notice(), (row.slot == 3 ? "Ladder " : "Snake ") + std::to_string(row.start) +
                            " to " + std::to_string(row.end));

    // The slide: a straight line at 3 units per second, no pauses, no clips.
    const Vec3 line = to - from;
    const float length = std::sqrt(engine::squared_length(line));
    int frames = 1;
    while (game().phase == playerHandle::colliding && frames < 2000) {
        const Vec3 offset = piece(0).position() - from;
        const float along = (offset.x * line.x + offset.y * line.y) / length;
        const float across = (offset.x * line.y - offset.y * line.x) / length;
        EXPECT_NEAR(across, 0, 1e-4);
        EXPECT_NEAR(along, std::min(length, 0.05F * static_cast<float>(frames)), 1e-3);
        headless.frames(1);
        ++frames;
    }
    EXPECT_EQ(game().phase, playerHandle::waiting);
    EXPECT_TRUE(on_square(0, row.end));
    EXPECT_NEAR(frames, std::ceil(length / 0.05F), 1);
    EXPECT_TRUE(take_effects().empty());
    EXPECT_EQ(seat(0).nextcount, row.end + 1); // the last pause ended during the slide
}

TEST_P(JumpTest, WalkEndingOnTheEndSquareStays) {
    const JumpRow row = GetParam();
    configure({{0, false}, {2, false}}, 0, true, 2);
    place(0, row.end - 1);
    engine.random().force_next(1);
    frames_until(playerHandle::colliding);
    take_effects();
    headless.frames(1); // at rest on an ordinary square: the turn passes at once
    EXPECT_EQ(game().phase, playerHandle::waiting);
    EXPECT_TRUE(on_square(0, row.end));
    EXPECT_EQ(state(0).square, row.end);
    EXPECT_TRUE(take_effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, JumpTest, ::testing::ValuesIn(jump_rows),
                         [](const ::testing::TestParamInfo<JumpRow>& param_info) {
                             return std::to_string(param_info.param.start) + "_to_" +
                                    std::to_string(param_info.param.end);
                         });

using LandingTest = SnakesMatchTest;

TEST_F(LandingTest, ExactRollOntoOneHundredWinsOnceThenPassesTheTurn) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    place(0, 94);
    engine.random().force_next(6);
    frames_until(playerHandle::colliding);
    const std::size_t before = rewarded_requests();
    headless.frames(1);
    EXPECT_EQ(rewarded_requests(), before + 1);
    EXPECT_EQ(game().phase, playerHandle::waiting);
    EXPECT_TRUE(on_square(0, 100));
    EXPECT_TRUE(ui->winpanel->active_self());
    headless.frames(10);
    EXPECT_EQ(rewarded_requests(), before + 1);
}

TEST_F(LandingTest, JumpRepeatsEachFrameWhileTimeStandsStill) {
    configure({{0, false}, {2, false}}, 0, true, 2);
    place(0, 3);
    engine.random().force_next(1);
    frames_until(playerHandle::colliding);
    take_effects();
    engine.set_time_scale(0);
    headless.frames(3);
    EXPECT_EQ(take_effects().size(), 6U); // the ladder at 4, twice per frame
    EXPECT_TRUE(on_square(0, 4));
    engine.set_time_scale(1);
    frames_until(playerHandle::waiting);
    EXPECT_TRUE(on_square(0, 35));
}

} // namespace
