// The board builder: serpentine layout by accumulated float offsets, numbers, odd squares in
// yellow, mirrored layout for a negative spacing, and a template that lacks a part.
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "snakes_match_fixture.h"

#include <cmath>
#include <string>

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using varnolet::Grid_generate;

constexpr Color yellow{1, 235.0F / 255.0F, 4.0F / 255.0F, 1};
constexpr Color template_tint{0.2F, 0.3F, 0.4F, 1};

// A board on its own: template at `origin` with spacing `spacing`, built in one frame.
struct LooseBoard {
    explicit LooseBoard(float spacing, Vec3 origin = {2, -3, 0.5F}) {
        SceneObject& holder = engine.create_object("board");
        grid = &holder.add<Grid_generate>();
        SceneObject& cell = engine.create_object("cell");
        cell.set_position(origin);
        cell.add_sprite_renderer().color = template_tint;
        engine.create_object("number", &cell).add_text_mesh();
        cell.set_active(false);
        grid->Cell = cell.ref();
        grid->parent = holder.ref();
        grid->XDiff = spacing;
        template_cell = &cell;
    }
    Vec3 at(int n) const { return grid->gridlist[static_cast<std::size_t>(n - 1)]->position(); }

    testing_support::HeadlessEngine headless;
    engine::Engine& engine = headless.engine;
    Grid_generate* grid = nullptr;
    SceneObject* template_cell = nullptr;
};

// Where square n must stand: the same float additions in the same order as the builder.
Vec3 accumulated_position(Vec3 origin, float spacing, int n) {
    float x = 0;
    float y = 0;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            if (j > 0) {
                x = i % 2 == 0 ? x + spacing : x - spacing;
            }
            if (10 * i + j + 1 == n) {
                return {origin.x + x, origin.y + y, origin.z};
            }
        }
        y += spacing;
    }
    return {};
}

class BoardSpacingTest : public ::testing::TestWithParam<float> {};

TEST_P(BoardSpacingTest, SerpentineLayoutNumbersAndColours) {
    const float spacing = GetParam();
    const Vec3 origin{2, -3, 0.5F};
    LooseBoard board(spacing, origin);
    board.grid->gridlist.push_back(board.template_cell->ref()); // discarded by the build
    board.headless.frames(1);
    ASSERT_EQ(board.grid->gridlist.size(), 100U);

    for (int n = 1; n <= 100; ++n) {
        const SceneObject& square = *board.grid->gridlist[static_cast<std::size_t>(n - 1)].get();
        SCOPED_TRACE("square " + std::to_string(n));
        EXPECT_EQ(square.position(), accumulated_position(origin, spacing, n));
        const int row = (n - 1) / 10;
        const int step = (n - 1) % 10;
        const int column = row % 2 == 0 ? step : 9 - step;
        EXPECT_NEAR(square.position().x, origin.x + static_cast<float>(column) * spacing, 1e-5);
        EXPECT_NEAR(square.position().y, origin.y + static_cast<float>(row) * spacing, 1e-5);
        EXPECT_EQ(square.child(0)->text_mesh()->text, std::to_string(n));
        EXPECT_EQ(square.sprite_renderer()->color, n % 2 == 1 ? yellow : template_tint);
        EXPECT_TRUE(square.active_in_hierarchy());
        EXPECT_EQ(square.parent(), board.grid->parent.get());
        EXPECT_EQ(square.euler_angles(), (Vec3{0, 0, 0}));
    }
    EXPECT_EQ(board.at(1), origin);
    EXPECT_FALSE(board.template_cell->active_self());

    // Neighbours along the path: sideways within a row, straight up (or down) between rows.
    EXPECT_EQ(board.at(11).x, board.at(10).x);
    EXPECT_EQ(board.at(100).x, board.at(1).x);
    if (spacing < 0) {
        EXPECT_LT(board.at(2).x, board.at(1).x);   // row 0 runs the other way
        EXPECT_LT(board.at(11).y, board.at(10).y); // and the rows stack downwards
    } else {
        EXPECT_GT(board.at(2).x, board.at(1).x);
        EXPECT_GT(board.at(11).y, board.at(10).y);
    }
}

// 0.1 and -0.3 are not exact in binary, so the accumulated sums differ from products.
INSTANTIATE_TEST_SUITE_P(Spacings, BoardSpacingTest, ::testing::Values(1.0F, 0.1F, -1.0F, -0.3F));

TEST(BoardTest, YellowSquaresFormACheckerboardWithSquareOneYellow) {
    LooseBoard board(1);
    board.headless.frames(1);
    for (int n = 1; n <= 100; ++n) {
        const Vec3 at = board.at(n);
        const auto column = std::lround(at.x - 2);
        const auto row = std::lround(at.y + 3);
        EXPECT_EQ(board.grid->gridlist[static_cast<std::size_t>(n - 1)]->sprite_renderer()->color ==
                      yellow,
                  (row + column) % 2 == 0)
            << "square " << n;
    }
}

TEST(BoardTest, TemplateWithoutNumberOrParentBuildsNothing) {
    LooseBoard no_number(1);
    no_number.engine.destroy(*no_number.template_cell->child(0));
    no_number.headless.frames(1);
    EXPECT_TRUE(no_number.grid->gridlist.empty());

    LooseBoard no_parent(1);
    no_parent.grid->parent = {};
    no_parent.headless.frames(1);
    EXPECT_TRUE(no_parent.grid->gridlist.empty());
}

TEST(BoardTest, BuildsOnceWhenFirstActive) {
    LooseBoard board(1);
    board.grid->game_object().set_active(false);
    board.headless.frames(2);
    EXPECT_TRUE(board.grid->gridlist.empty());
    board.grid->game_object().set_active(true);
    board.headless.frames(3);
    EXPECT_EQ(board.grid->gridlist.size(), 100U);
    EXPECT_EQ(board.grid->parent->child_count(), 100U);
}

} // namespace
