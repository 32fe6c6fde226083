// Pixel probes of the two matches drawn headless: tokens in their colour on their cells, tokens
// that share a cell large and readable, the dice showing the rolled face, the Snakes and Ladders
// board's yellow odd squares and its numbers, the win panels.
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "app/match_state.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "ludo/puck.h"
#include "menus/S_UI_Manager.h"
#include "snakes/Grid_generate.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "snakes/rules.h"
#include "tests/render/render_fixture.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace render_testing {
namespace {

class LudoRenderTest : public RenderTest {
protected:
    // A four-seat match against the computer, the person playing yellow and moving first.
    void start_match() {
        play_against_the_computer(0, 4);
        turns = find_behaviour<varnolet::player_sc>(game.engine);
        ASSERT_NE(turns, nullptr);
    }

    void roll(int value) {
        game.engine.random().force_next(value);
        const std::optional<engine::Vec2> dice = varnolet::ludo_dice_point(game.engine);
        ASSERT_TRUE(dice);
        game.touch(*dice);
    }

    // The dice's drawn edge in screen pixels.
    float dice_pixels() {
        const engine::SceneObject* dice = turns->dice.get();
        const engine::SceneObject* camera = engine::main_camera(game.engine);
        if (dice == nullptr || dice->cube_model() == nullptr || camera == nullptr) {
            return 0;
        }
        return dice->cube_model()->size * dice->lossy_scale().x *
               static_cast<float>(game.engine.screen_height()) /
               (2 * camera->camera()->orthographic_size);
    }

    varnolet::player_sc* turns = nullptr;
};

// Dark pips against the light face: where they lie tells the face apart.
bool dark(Rgb colour) {
    return colour.r + colour.g + colour.b < 300;
}

TEST_F(LudoRenderTest, TheSettledDiceShowsTheRolledFace) {
    start_match();
    struct Case {
        int value;
        bool centre_pip;
        bool corner_pips;
    };
    // 1: centre only; 4: corners only; 5: both.
    for (const Case c : {Case{5, true, true}, Case{1, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.value);
        // Let the seat in turn become the person again, then roll.
        for (int i = 0; i < 60 * 30 && (turns->player_chance() != varnolet::yellow ||
                                        turns->phase() != varnolet::playerHandle::strike);
             ++i) {
            game.frames(1);
        }
        ASSERT_EQ(turns->phase(), varnolet::playerHandle::strike);
        roll(c.value);
        game.seconds(1.5); // settled after 1.3 s
        const std::optional<engine::Vec2> centre = varnolet::ludo_dice_point(game.engine);
        ASSERT_TRUE(centre);
        const float offset = dice_pixels() * 0.25F;
        ASSERT_GT(offset, 5);
        const varnolet::Screenshot picture = shot("20_dice_" + std::to_string(c.value));
        EXPECT_EQ(dark(pixel(picture, *centre)), c.centre_pip);
        int dark_corners = 0;
        for (const engine::Vec2 corner : {engine::Vec2{-offset, -offset},
                                          {offset, offset},
                                          {-offset, offset},
                                          {offset, -offset}}) {
            dark_corners += dark(pixel(picture, {centre->x + corner.x, centre->y + corner.y}));
        }
        // Every layout has pips on both or neither of each pair of opposite corners.
        EXPECT_EQ(dark_corners >= 2, c.corner_pips) << dark_corners << " dark corners";
    }
}

TEST_F(LudoRenderTest, AMovedTokenIsDrawnInItsColourOnAWhiteCell) {
    start_match();
    roll(6);
    game.seconds(2.2);
    std::optional<engine::Vec2> token = varnolet::ludo_token_point(game.engine, 0, 0);
    ASSERT_TRUE(token);
    game.touch(*token); // out of the yard onto the start cell
    game.seconds(1.5);
    roll(3);
    game.seconds(2.2);
    token = varnolet::ludo_token_point(game.engine, 0, 0);
    ASSERT_TRUE(token);
    game.touch(*token);
    game.seconds(2);
    token = varnolet::ludo_token_point(game.engine, 0, 0);
    ASSERT_TRUE(token);
    const varnolet::Screenshot picture = shot("21_token_moved");
    // Around the token: its colour within a few pixels, the white cell a little further out.
    int yellow = 0;
    for (int dy = -6; dy <= 6; dy += 3) {
        for (int dx = -6; dx <= 6; dx += 3) {
            yellow += near(pixel(picture, {token->x + dx, token->y + dy}), seat_rgb(0), 60);
        }
    }
    EXPECT_GE(yellow, 5) << "no yellow around the token";
    const float cell = 1.6F * static_cast<float>(game.engine.screen_height()) / 45.0F;
    const Rgb edge = pixel(picture, {token->x + cell * 0.42F, token->y});
    EXPECT_GT(edge.r + edge.g + edge.b, 3 * 200) << "the cell under the token is not white";
}

// Puts an open token of a seat on a cell, as a finished move leaves it.
void rest_on(varnolet::MyPlayer& seat, int token_index, int cell) {
    engine::SceneObject& token = *seat.myPuck1->child(static_cast<std::size_t>(token_index));
    varnolet::puck& piece = *token.get<varnolet::puck>();
    varnolet::ludo::Token& place = seat.state()->tokens[static_cast<std::size_t>(piece.index)];
    place.open = true;
    place.cell = cell;
    piece.nextcount = cell + 1;
    seat.state()->tokens_out += 1;
    engine::Vec3 at;
    if (seat.plyer->cell_position(cell, at)) {
        token.set_position(at);
    }
}

// Counts the pixels of a square patch whose colour is within `tolerance` of `colour`.
int pixels_near(const varnolet::Screenshot& picture, engine::Vec2 centre, float half, Rgb colour,
                int tolerance) {
    int count = 0;
    for (float y = centre.y - half; y <= centre.y + half; y += 1) {
        for (float x = centre.x - half; x <= centre.x + half; x += 1) {
            count += near(rgb_of(picture.at(x, y)), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// Two tokens on one cell are drawn side by side at more than half their size, a red pair stands
// out on the red start cell, three and four share a cell as a triangle and a square, and the
// numbers of offered tokens that share a cell can each be read. Only the drawing moves.
TEST_F(LudoRenderTest, TokensSharingACellStayLargeApartAndReadable) {
    start_match();
    varnolet::MyPlayer& yellow = *turns->Players[0].get();
    varnolet::MyPlayer& blue = *turns->Players[1].get();
    varnolet::MyPlayer& red = *turns->Players[2].get();
    varnolet::MyPlayer& green = *turns->Players[3].get();
    for (const auto& [seat, token, cell] :
         std::vector<std::tuple<varnolet::MyPlayer*, int, int>>{{&yellow, 0, 2},
                                                                {&yellow, 1, 2},
                                                                {&yellow, 2, 4},
                                                                {&yellow, 3, 4},
                                                                {&red, 0, 27},
                                                                {&red, 1, 27},
                                                                {&blue, 0, 20},
                                                                {&blue, 1, 20},
                                                                {&blue, 2, 20},
                                                                {&blue, 3, 20},
                                                                {&green, 0, 33},
                                                                {&green, 1, 33},
                                                                {&green, 2, 33}}) {
        rest_on(*seat, token, cell);
    }
    game.frames(10); // the pictures of the new sizes are drawn by now
    const varnolet::Screenshot picture = shot("24_stacks");
    const float unit = static_cast<float>(game.engine.screen_height()) / 45.0F;
    const float token_size = 1.3F; // world units, as the scene draws a token alone
    const auto drawn = [](const engine::SceneObject& token) {
        return *token.sprite_renderer();
    };

    // Side by side, at least 60 % of their size, apart and within their cell (1.6 wide).
    for (varnolet::MyPlayer* seat : {&yellow, &red}) {
        const engine::SpriteRenderer first = drawn(*seat->myPuck1->child(0));
        const engine::SpriteRenderer second = drawn(*seat->myPuck1->child(1));
        EXPECT_GE(first.draw_scale, 0.6F) << seat->tag;
        EXPECT_EQ(second.draw_scale, first.draw_scale) << seat->tag;
        EXPECT_GE(std::abs(first.draw_offset.x - second.draw_offset.x),
                  0.95F * token_size * first.draw_scale)
            << seat->tag;
        EXPECT_LE(std::abs(first.draw_offset.x) + token_size * first.draw_scale / 2, 0.8F)
            << seat->tag;
    }
    // Each token of a shared cell shows its colour where it is drawn.
    for (const int seat : {0, 1, 3}) {
        for (engine::SceneObject* token :
             turns->Players[static_cast<std::size_t>(seat)]->myPuck1->children()) {
            const engine::SpriteRenderer look = drawn(*token);
            if (look.draw_scale == 1) {
                continue;
            }
            const engine::Vec3 at = token->position();
            const engine::Vec2 centre = engine::world_to_screen(
                game.engine, {at.x + look.draw_offset.x, at.y + look.draw_offset.y, 0});
            EXPECT_GE(pixels_near(picture, centre, 0.2F * token_size * look.draw_scale * unit,
                                  seat_rgb(seat), 70),
                      4)
                << "seat " << seat << " token at " << centre.x << "," << centre.y;
        }
    }
    // On the red start cell a red token keeps its light ring: light pixels round each red face.
    for (engine::SceneObject* token : {red.myPuck1->child(0), red.myPuck1->child(1)}) {
        const engine::SpriteRenderer look = drawn(*token);
        const engine::Vec3 at = token->position();
        const engine::Vec2 centre = engine::world_to_screen(
            game.engine, {at.x + look.draw_offset.x, at.y + look.draw_offset.y, 0});
        const float radius = token_size * look.draw_scale * unit / 2;
        EXPECT_GE(pixels_near(picture, centre, 0.3F * radius, seat_rgb(2), 70), 4);
        int light = 0;
        for (int step = 0; step < 16; ++step) {
            const float angle = static_cast<float>(step) * 3.14159F / 8;
            bool found = false;
            for (float r = 0.5F * radius; r <= radius && !found; r += 0.5F) {
                found = near(pixel(picture, {centre.x + r * std::cos(angle),
                                             centre.y + r * std::sin(angle)}),
                             {235, 235, 235}, 40);
            }
            light += found ? 1 : 0;
        }
        EXPECT_GE(light, 14) << "the light ring round a red token on the red cell";
    }
    // Only the drawing moved: the tokens stand on their cells, as the rules see them.
    EXPECT_TRUE(
        engine::positions_equal(yellow.myPuck1->child(1)->position(), turns->cells[2]->position()));

    // The six and a two are held; every token is offered with its number.
    roll(6);
    game.seconds(2.2);
    roll(2);
    game.seconds(2.2);
    ASSERT_TRUE(yellow.waiting_touch());
    const varnolet::Screenshot offered = shot("25_stacks_offered");
    // The pairs on cells 2 and 4 are drawn alike but for their numbers (1 and 2, 3 and 4): where
    // the two cells' pictures differ, each number shows, at least 8 pixels tall.
    const engine::Vec2 two =
        engine::world_to_screen(game.engine, yellow.myPuck1->child(0)->position());
    const engine::Vec2 four =
        engine::world_to_screen(game.engine, yellow.myPuck1->child(2)->position());
    for (const float side : {-1.0F, 1.0F}) {
        float low = 1e9F;
        float high = -1e9F;
        for (float dy = -0.7F * unit; dy <= 0.7F * unit; dy += 1) {
            for (float dx = 0; dx <= 0.8F * unit; dx += 1) {
                const float x = side * dx;
                if (!near(rgb_of(offered.at(two.x + x, two.y + dy)),
                          rgb_of(offered.at(four.x + x, four.y + dy)), 60)) {
                    low = std::min(low, dy);
                    high = std::max(high, dy);
                }
            }
        }
        EXPECT_GE(high - low + 1, 8) << (side < 0 ? "left" : "right") << " token's number";
    }

    // 2 picks the second token, which shares its cell with the first.
    game.engine.press_key("2");
    game.seconds(1.5);
    EXPECT_EQ(yellow.myPuck1->child(1)->get<varnolet::puck>()->state()->cell, 8);
    EXPECT_EQ(yellow.myPuck1->child(0)->get<varnolet::puck>()->state()->cell, 2);
    EXPECT_EQ(yellow.myPuck1->child(0)->sprite_renderer()->draw_scale, 1) << "alone again";
}

TEST_F(LudoRenderTest, OfferedTokensCarryARingAndTheirNumberUntilOneIsChosen) {
    start_match();
    roll(6);
    game.seconds(2.2);
    roll(3);
    game.seconds(2.2);
    varnolet::MyPlayer& yellow = *turns->Players[0].get();
    ASSERT_TRUE(yellow.waiting_touch());
    for (engine::SceneObject* token : yellow.myPuck1->children()) {
        EXPECT_EQ(token->sprite_renderer()->sprite, token->get<varnolet::puck>()->offer_sprite);
    }
    const engine::Vec3 first = yellow.myPuck1->child(0)->position();
    const varnolet::Screenshot offered = shot("25_offered");
    // The dark ring just inside the picture's edge, left of the token.
    const float unit = static_cast<float>(game.engine.screen_height()) / 45.0F;
    const engine::Vec2 at = engine::world_to_screen(game.engine, first);
    int dark_ring = 0;
    for (float scale = 0.8F; scale <= 1.21F; scale += 0.05F) {
        const Rgb ring = pixel(offered, {at.x - 0.75F * scale * unit, at.y});
        dark_ring += ring.r + ring.g + ring.b < 250 ? 1 : 0;
    }
    EXPECT_GE(dark_ring, 1) << "no ring at any size of the pulse";
    game.engine.press_key("1");
    game.frames(2);
    for (engine::SceneObject* token : yellow.myPuck1->children()) {
        EXPECT_NE(token->sprite_renderer()->sprite, token->get<varnolet::puck>()->offer_sprite);
    }
}

TEST_F(LudoRenderTest, TheVictoryPanelCoversTheBoardAndShadesTheScreen) {
    start_match();
    auto* seat = turns->Players[0].get();
    ASSERT_NE(seat, nullptr);
    const varnolet::Screenshot before = shot("22_before_victory");
    // Shown as the seat's victory shows it (a whole match would take minutes of frames).
    engine::SceneObject* panel = seat->winpanel.get();
    ASSERT_NE(panel, nullptr);
    panel->set_active(true);
    seat->UI->match_over();
    game.seconds(1);
    const varnolet::Screenshot after = shot("23_victory_panel");
    // The board's centre (the home triangles) is hidden under the panel.
    const engine::Vec2 middle = engine::world_to_screen(game.engine, {0, 1, 0});
    EXPECT_FALSE(near(pixel(before, middle), pixel(after, middle), 8));
    // The top bar's back button is darker under the shade.
    const Rgb back_before = pixel(before, *button_centre("OnBackClick"));
    const Rgb back_after = pixel(after, *button_centre("OnBackClick"));
    EXPECT_LT(back_after.r + back_after.g + back_after.b,
              back_before.r + back_before.g + back_before.b - 150);
}

using SnakesRenderTest = RenderTest;

TEST_F(SnakesRenderTest, OddSquaresAreYellowEvenOnesAreNotAndOneHundredStaysOnTheBoard) {
    play_against_the_computer(1, 2);
    const varnolet::Screenshot picture = shot("30_snakes_board");
    const varnolet::Grid_generate* grid = find_behaviour<varnolet::Grid_generate>(game.engine);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->gridlist.size(), 100U);
    // Four points inside each square, clear of its number: snakes and ladders drawn over a
    // square may hide some of them, never most.
    const float quarter = static_cast<float>(game.engine.screen_height()) / 20.0F * 0.28F;
    const Rgb yellow{255, 235, 4};
    const auto yellow_points = [&](int square) {
        const engine::SceneObject* cell =
            grid->gridlist[static_cast<std::size_t>(square - 1)].get();
        if (cell == nullptr) {
            return -1;
        }
        const engine::Vec2 centre = engine::world_to_screen(game.engine, cell->position());
        int count = 0;
        for (const engine::Vec2 offset : {engine::Vec2{quarter, -quarter},
                                          {-quarter, -quarter},
                                          {quarter, quarter * 0.2F},
                                          {0, -quarter}}) {
            count += near(pixel(picture, {centre.x + offset.x, centre.y + offset.y}), yellow, 40);
        }
        return count;
    };
    for (const int square : {1, 3, 5, 9, 47, 75}) {
        EXPECT_GE(yellow_points(square), 2) << "square " << square;
    }
    for (const int square : {2, 8, 10, 46, 66, 100}) {
        EXPECT_EQ(yellow_points(square), 0) << "square " << square;
    }
    // Square 100 in the top left corner: its number inside the square, clear of the board's left
    // edge.
    const engine::Vec2 top_left =
        engine::world_to_screen(game.engine, grid->gridlist[99]->position());
    const float half = static_cast<float>(game.engine.screen_height()) / 20.0F / 2;
    const auto ink = [&](float left, float right) {
        int count = 0;
        for (float y = top_left.y; y <= top_left.y + half; y += 1) {
            for (float x = left; x <= right; x += 1) {
                const Rgb colour = pixel(picture, {x, y});
                count += colour.r + colour.g + colour.b < 330 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GE(ink(top_left.x - half, top_left.x), 20) << "no number on square 100";
    EXPECT_EQ(ink(top_left.x - half - 12, top_left.x - half + 3), 0)
        << "100 runs into the board's edge";
}

// The board picture draws every snake and ladder of the table the game plays by on the squares
// where the scene puts them: with the picture shown, every jump's start and end square looks other
// than without it at its centre, and a square far from every jump looks the same.
TEST_F(SnakesRenderTest, EveryJumpStartsAndEndsWhereTheBoardPictureDrawsIt) {
    play_against_the_computer(1, 2);
    const varnolet::Grid_generate* grid = find_behaviour<varnolet::Grid_generate>(game.engine);
    engine::SceneObject* picture = game.engine.find("snl_board_overlay");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(grid->gridlist.size(), 100U);
    const varnolet::Screenshot with = shot("33_snakes_jumps");
    picture->set_active(false);
    game.frames(1);
    const varnolet::Screenshot without = shot("34_snakes_no_jumps");
    const auto drawn_over = [&](int square) {
        const engine::SceneObject* cell =
            grid->gridlist[static_cast<std::size_t>(square - 1)].get();
        const engine::Vec2 centre = engine::world_to_screen(game.engine, cell->position());
        return !near(pixel(with, centre), pixel(without, centre), 24);
    };
    for (const varnolet::snakes::Jump& jump : varnolet::snakes::jumps()) {
        EXPECT_TRUE(drawn_over(jump.from)) << "nothing drawn on the start of " << jump.from;
        EXPECT_TRUE(drawn_over(jump.to)) << "nothing drawn on the end of " << jump.from;
    }
    for (const int square : {51, 81, 87, 97}) {
        EXPECT_FALSE(drawn_over(square)) << "square " << square << " is far from every jump";
    }
}

TEST_F(SnakesRenderTest, TheWinPanelShows) {
    play_against_the_computer(1, 2);
    varnolet::S_UI_Manager* ui = find_behaviour<varnolet::S_UI_Manager>(game.engine);
    ASSERT_NE(ui, nullptr);
    const engine::Vec2 middle{360, 640};
    const varnolet::Screenshot before = shot("31_snakes_before_win");
    // The seat in turn stands on square 100, as when its walk ends there.
    varnolet::S_player_sc* turns = ui->gmplayersc.get();
    ASSERT_NE(turns, nullptr);
    varnolet::S_MyPlayer* winner = turns->Players[static_cast<std::size_t>(turns->passindex)].get();
    ASSERT_NE(winner, nullptr);
    winner->state()->square = 100;
    ui->winPlayer();
    game.seconds(1);
    const varnolet::Screenshot after = shot("32_snakes_win_panel");
    ASSERT_NE(ui->winpanel.get(), nullptr);
    EXPECT_TRUE(ui->winpanel->active_in_hierarchy());
    EXPECT_FALSE(near(pixel(before, middle), pixel(after, middle), 8));
}

} // namespace
} // namespace render_testing

#endif
