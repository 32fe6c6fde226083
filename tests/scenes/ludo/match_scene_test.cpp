// The Ludo match scene content: the cell list, the seats' track values, the safe-cell stars, the
// yards, and token colliders that cover their own cell only.
#include "engine/engine.h"
#include "engine/hit_tests.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "ludo/rules.h"
#include "tests/scenes/ludo/ludo_fixture.h"

#include <cmath>

namespace ludo_testing {
namespace {

using MatchSceneTest = LudoMatchTest;

float distance(engine::Vec3 a, engine::Vec3 b) {
    return std::sqrt(engine::squared_length(a - b));
}

// The 76 cells are 52 on the ring plus four columns of six: 52 + 4 * 6.
TEST_F(MatchSceneTest, CellListIsTheRingInTravelOrderThenFourHomeColumns) {
    const engine::SceneObject* cells = turns().grid->child(0);
    // These sizes are asserted, not just expected, because the loops below index both lists up to
    // 75.
    ASSERT_EQ(cells->child_count(), 76U);
    ASSERT_EQ(turns().cells.size(), 76U);
    for (std::size_t i = 0; i < 76; ++i) {
        EXPECT_EQ(turns().cells[i].get(), cells->child(i)) << i;
    }
    const float straight = varnolet::ludo_board::cell_spacing;
    // Where the ring turns diagonally, a step covers one spacing on both axes, hence the factor of
    // root two.
    const float corner = straight * std::sqrt(2.0F);
    for (int i = 0; i < 52; ++i) {
        // The modulo makes the last step run from cell 51 back to cell 0, so the ring is also
        // checked to close.
        const float step = distance(cell(i), cell((i + 1) % varnolet::ludo::ring_length));
        EXPECT_TRUE(std::abs(step - straight) < 1e-4 || std::abs(step - corner) < 1e-4) << i;
    }
    // Adding ring_length before the modulo keeps the lap sum positive for a seat whose lap passes
    // cell 0: seat 3 starts on 40 and ends on 38, and (38 - 40 + 52) % 52 = 50.
    for (int s = 0; s < 4; ++s) {
        const varnolet::ludo::SeatTrack& player = varnolet::ludo::track(s);
        EXPECT_EQ(varnolet::ludo::home_cell_of(s), player.startHome + 5);
        // The first step beyond the lap's end enters the home column, which runs on cell by cell.
        EXPECT_NEAR(distance(cell(player.endIndex), cell(player.startHome)), straight, 1e-4) << s;
        // Six column cells have five steps between them, so k stops at 4; for seat 1 the last step
        // is from 62 to 63.
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(distance(cell(player.startHome + k), cell(player.startHome + k + 1)),
                        straight, 1e-4);
        }
        // A lap: start cell to the lap's end along the ring, 51 cells.
        EXPECT_EQ((player.endIndex - player.startIndex + varnolet::ludo::ring_length) %
                      varnolet::ludo::ring_length,
                  50)
            << s;
    }
    // The checks above only relate the numbers to one another; these fixed values pin the
    // numbering itself.
    EXPECT_EQ(varnolet::ludo::track(0).startIndex, 1);
    EXPECT_EQ(varnolet::ludo::track(0).endIndex, 51);
    EXPECT_EQ(varnolet::ludo::track(1).startHome, 58);
    EXPECT_EQ(varnolet::ludo::track(3).startIndex, 40);
    // Travel is clockwise: from the left arm up toward the top arm.
    EXPECT_GT(cell(6).y, cell(5).y);
    EXPECT_GT(cell(13).x, cell(12).x);
}

TEST_F(MatchSceneTest, SeatsTokensAndTheirYards) {
    for (int s = 0; s < 4; ++s) {
        MyPlayer& player = seat(s);
        // configure() has not run, so this is the content as built: seats and avatars stay hidden
        // until a match is set up.
        EXPECT_FALSE(state(s).plays);
        EXPECT_FALSE(player.game_object().active_self());
        EXPECT_FALSE(match.avatars[static_cast<std::size_t>(s)]->active_self());
        // The tokens are children of the seat's own object, which the fixture's token() and
        // token_object() depend on.
        EXPECT_EQ(player.myPuck1.get(), &player.game_object());
        EXPECT_EQ(player.cubeValue.size(), 6U);
        EXPECT_GE(player.pottedPuck.size(), 4U);
        ASSERT_EQ(player.myPuck1->child_count(), 4U);
        for (int t = 0; t < 4; ++t) {
            const engine::SceneObject& object = token_object(s, t);
            const puck& piece = token(s, t);
            EXPECT_EQ(object.tag, player.tag);
            // Only the seat starting on cell 1 has lap_wrapped set from the outset: its lap, 1 to
            // 51, never steps from cell 51 to cell 0 as the others' laps do.
            EXPECT_EQ(place_of(s, t).lap_wrapped, varnolet::ludo::track(s).startIndex == 1);
            EXPECT_EQ(place_of(s, t).cell, varnolet::ludo::track(s).startIndex);
            EXPECT_EQ(piece.player.get(), &player);
            EXPECT_EQ(piece.index, t);
            // Seat and token must refer to each other, and the token's index must match its place
            // in the seat's list.
            EXPECT_EQ(player.tokens[static_cast<std::size_t>(t)].get(), &piece);
        }
    }
    EXPECT_EQ(seat(2).tag, "Red");
    EXPECT_FALSE(match.GM->active_self());
    EXPECT_EQ(match.dice->tag, "Dice");
    // Yards: yellow top-left, blue top-right, red bottom-right, green bottom-left.
    const engine::Vec3 yellow = token_object(0, 0).position();
    const engine::Vec3 red = token_object(2, 0).position();
    EXPECT_LT(yellow.x, 0);
    EXPECT_GT(yellow.y, 1);
    EXPECT_GT(red.x, 0);
    EXPECT_LT(red.y, 1);
}

TEST_F(MatchSceneTest, ATokenOnACellOverlapsNoNeighbouringCell) {
    configure({{0, true, "A"}, {1, true, "B"}}, 0, false);
    headless.frames(1);
    for (int i = 0; i < 52; ++i) {
        // Blue's token stands on each ring cell in turn while yellow's tries every other cell,
        // columns included.
        place(1, 0, i);
        engine::Vec2 low;
        engine::Vec2 high;
        ASSERT_TRUE(engine::collider_bounds_2d(token_object(1, 0), low, high));
        for (int j = 0; j < 76; ++j) {
            if (j == i) {
                continue;
            }
            // Column cells are placed without the home-column flag, since only the position of the
            // collider matters here. No frame runs before the query, so the match cannot react to
            // the placing.
            place(0, 0, j);
            const auto hits = engine::overlap_area_2d(headless.engine, low, high);
            // The area also covers blue's own token, so only hits on yellow's token are counted.
            EXPECT_EQ(std::count(hits.begin(), hits.end(), &token_object(0, 0)), 0)
                << "cells " << i << " and " << j;
        }
    }
}

TEST_F(MatchSceneTest, SixCellWalkTakesAboutHalfASecond) {
    configure({{0, false, "A"}}, 0, true);
    headless.frames(1);
    place(0, 0, 10);
    select(0, 0);
    // place() set both the cell and nextcount for a token at rest. The match is now moved on to
    // the destination, 16, while the object still stands on 10 with 11 as its next cell, leaving
    // the six cells 11 to 16 to walk.
    place_of(0, 0).cell = 16;
    token(0, 0).nextcount = 11;
    game().phase = playerHandle::movement;
    int frames = 0;
    // The limit of 200 frames keeps a walk that never finishes from hanging the test; it then
    // fails below at about 3.3 seconds.
    while (game().phase == playerHandle::movement && frames < 200) {
        headless.frames(1);
        ++frames;
    }
    // At 60 frames a second this allows roughly 27 to 33 frames, or about five for each cell.
    EXPECT_NEAR(frames / 60.0, 0.5, 0.05);
}

} // namespace
} // namespace ludo_testing
