// The match scene as built: hidden seats and avatars, tags, the dice faces against the face
// table, the board picture over the squares, the win panel.
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "game/dice_faces.h"
#include "snakes/rules.h"
#include "snakes_match_fixture.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using engine::Vec3;
using snakes_testing::SnakesMatchTest;

using SnakesSceneTest = SnakesMatchTest;

// Rotates v by Euler angles in degrees: z first, then x, then y.
Vec3 rotate(Vec3 euler, Vec3 v) {
    const auto radians = [](float degrees) {
        return degrees * std::numbers::pi_v<float> / 180;
    };
    // Each turn works on the result of the one before, so the order matters: the same angles
    // applied x first would give another orientation. For {90, 0, 0} the z turn changes nothing
    // and the x turn takes {0, -1, 0} to {0, 0, -1}, toward the camera.
    const float z = radians(euler.z);
    v = {v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    const float x = radians(euler.x);
    v = {v.x, v.y * std::cos(x) - v.z * std::sin(x), v.y * std::sin(x) + v.z * std::cos(x)};
    const float y = radians(euler.y);
    return {v.x * std::cos(y) + v.z * std::sin(y), v.y, -v.x * std::sin(y) + v.z * std::cos(y)};
}

// Turns the six face normals of the cube by each table row and looks for the one that ends up
// pointing at the camera; the picture on that face must carry the rolled value.
TEST_F(SnakesSceneTest, EachFaceTableRowShowsItsValueToTheCamera) {
    // The order must match the model's faces array, because the index of a normal is used below as
    // the index of its face.
    const std::array<Vec3, 6> normals = {Vec3{1, 0, 0},  Vec3{-1, 0, 0}, Vec3{0, 1, 0},
                                         Vec3{0, -1, 0}, Vec3{0, 0, 1},  Vec3{0, 0, -1}};
    const auto& faces = dice(0).cube_model()->faces;
    for (int value = 1; value <= 6; ++value) {
        const Vec3 euler = varnolet::dice_face_angles(value);
        int shown = -1;
        for (std::size_t face = 0; face < 6; ++face) {
            const Vec3 turned = rotate(euler, normals[face]);
            // Sines and cosines of right angles are inexact in float, so the test is a threshold
            // rather than equality with -1.
            if (turned.z < -0.99F) { // toward the camera, which looks along +z
                shown = static_cast<int>(face);
            }
        }
        // Stops here when no normal faces the camera: -1 cast to std::size_t would index far
        // outside the array.
        ASSERT_GE(shown, 0);
        EXPECT_EQ(faces[static_cast<std::size_t>(shown)]->name,
                  "die_face_" + std::to_string(value));
    }
}

// Checks the state left by the fixture's SetUp alone; configure is not called, so no seat has
// joined.
TEST_F(SnakesSceneTest, MatchStartsHiddenWithTaggedSeats) {
    EXPECT_FALSE(match.GM->active_self());
    const char* const tags[] = {"Yellow", "Blue", "Red", "Green"};
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(state(index).plays);
        EXPECT_FALSE(seat(index).game_object().active_self());
        EXPECT_EQ(seat(index).game_object().tag, tags[index]);
        EXPECT_FALSE(match.avatars[static_cast<std::size_t>(index)]->active_self());
        EXPECT_EQ(dice(index).tag, "Dice");
        EXPECT_NE(dice(index).box_collider_3d(), nullptr);
        EXPECT_EQ(state(index).last_roll, 0);
        EXPECT_EQ(state(index).square, 0);
        EXPECT_EQ(seat(index).nextcount, 1);
        EXPECT_TRUE(seat(index).move);
        // Turn order and seat index must agree, since the fixture uses one index for both.
        EXPECT_EQ(turns().Players[static_cast<std::size_t>(index)].get(), &seat(index));
        EXPECT_EQ(piece(index).sprite_renderer()->sprite->name, "piece_" + std::to_string(index));
    }
    EXPECT_EQ(ui->gmplayersc.get(), &turns());
    EXPECT_EQ(ui->winimg.size(), 3U);
    EXPECT_EQ(ui->win.size(), 3U);
    EXPECT_FALSE(ui->winpanel->active_self());
    EXPECT_NE(ui->winpanel->child(0)->ui_image(), nullptr);
    EXPECT_NE(ui->winpanel->child(1)->child(0)->ui_text(), nullptr);
    EXPECT_NE(engine.find("Main Camera"), nullptr);
}

TEST_F(SnakesSceneTest, BoardPictureCoversTheSquaresWithSquareOneBottomLeft) {
    configure({{0, true}, {2, true}}, 0, false, 2);
    // The builder needs this frame to create its squares. Without it square(n) would fall back to
    // positions computed from board_cell, and the loop below would compare that function with
    // itself.
    headless.frames(1);
    const engine::SceneObject& overlay = *match.board->find_child("snl_board_overlay");
    const Vec3 centre = overlay.position();
    const engine::Vec2 size = overlay.sprite_renderer()->sprite->size;
    // The offsets of 5 below are half of this size.
    EXPECT_EQ(size.x, 10);
    EXPECT_EQ(size.y, 10);
    // Square n's centre is the middle of its cell in the picture: column c, row r from the
    // bottom left.
    for (int n = 1; n <= 100; ++n) {
        const auto cell = varnolet::snakes::board_cell(n);
        // Square 1, in column 0, belongs at centre.x - 4.5; square 11 sits above square 10 in
        // column 9, at centre.x + 4.5.
        EXPECT_NEAR(square(n).x, centre.x - 5 + static_cast<float>(cell.column) + 0.5F, 1e-5);
        EXPECT_NEAR(square(n).y, centre.y - 5 + static_cast<float>(cell.row) + 0.5F, 1e-5);
    }
    // Everything of the match lies on the screen.
    for (int index = 0; index < 4; ++index) {
        // Seats 1 and 3 do not play here, but their places must fit the screen too.
        for (const Vec3 at : {dice(index).position(), piece(index).position(),
                              match.avatars[static_cast<std::size_t>(index)]->position()}) {
            const engine::Vec2 point = engine::world_to_screen(engine, at);
            EXPECT_GT(point.x, 0);
            EXPECT_LT(point.x, 720);
            EXPECT_GT(point.y, 100); // above the banner strip
            EXPECT_LT(point.y, 1280);
        }
    }
}

} // namespace
