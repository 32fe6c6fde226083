// Seeded all-computer matches played to the first finisher: every frame every piece's square
// stays within 0 to 100, and every match ends within a fixed number of frames.
#include "engine/components.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "snakes_match_fixture.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using snakes_testing::SnakesMatchTest;

// 33 minutes of play at 60 frames per second. The 40 seeded matches below take 6,950 to 54,323
// frames (median 20,086); the bound catches a match that stalls or never finishes.
constexpr int frame_bound = 120000;
constexpr int matches = 40;

class SeededMatchTest : public SnakesMatchTest, public ::testing::WithParamInterface<int> {
protected:
    SeededMatchTest() : SnakesMatchTest(static_cast<std::uint64_t>(GetParam()) * 7919 + 11) {}
};

TEST_P(SeededMatchTest, FourComputersReachOneHundredWithinTheBound) {
    const int starting = GetParam() % 4;
    configure({{0, false}, {1, false}, {2, false}, {3, false}}, starting, true, 4);
    std::array<engine::Vec3, 4> start_spots;
    for (std::size_t index = 0; index < 4; ++index) {
        start_spots[index] = piece(static_cast<int>(index)).position();
    }
    int frames = 0;
    while (!ui->winpanel->active_self() && frames < frame_bound) {
        headless.frames(1);
        ++frames;
        for (int index = 0; index < 4; ++index) {
            const auto& player = seat(index);
            // From the roll until its settle, previousCount names the target, which a void
            // roll may put past 100 for that time; otherwise it is the piece's square.
            const bool rolling = index == static_cast<int>(turns().player_chance()) &&
                                 game().phase == varnolet::playerHandle::striking;
            ASSERT_GE(state(index).square, 0) << "seat " << index << " frame " << frames;
            ASSERT_LE(state(index).square, rolling ? 106 : 100)
                << "seat " << index << " frame " << frames;
            ASSERT_GE(player.nextcount, 1);
            ASSERT_LE(player.nextcount, 101);
            // The piece stays over the board, or between its starting spot and square 1.
            const engine::Vec3 at = piece(index).position();
            const engine::Vec3 spot = start_spots[static_cast<std::size_t>(index)];
            const float left = std::min(spot.x, square(1).x) - 1e-4F;
            const float bottom = std::min(spot.y, square(1).y) - 1e-4F;
            ASSERT_GE(at.x, left) << "seat " << index << " frame " << frames;
            ASSERT_LE(at.x, square(10).x + 1e-4F) << "seat " << index << " frame " << frames;
            ASSERT_GE(at.y, bottom) << "seat " << index << " frame " << frames;
            ASSERT_LE(at.y, square(100).y + 1e-4F) << "seat " << index << " frame " << frames;
        }
    }
    ASSERT_TRUE(ui->winpanel->active_self()) << "no finisher in " << frame_bound << " frames";
    const int winner = turns().passindex;
    EXPECT_EQ(state(winner).square, 100);
    EXPECT_TRUE(on_square(winner, 100));
    EXPECT_EQ(ui->winpanel->child(1)->child(0)->ui_text()->text,
              seat(winner).game_object().tag + " Com Won");
    for (int index = 0; index < 4; ++index) {
        if (index != winner) {
            EXPECT_LT(state(index).square, 100);
        }
    }
    RecordProperty("frames", frames);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededMatchTest, ::testing::Range(0, matches));

} // namespace
