// Pixel probes of the two matches drawn headless: tokens in their colour on their cells, the dice
// showing the rolled face, the Snakes and Ladders board's yellow odd squares, the win panels.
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
#include "tests/render/render_fixture.h"

#include <cmath>

namespace render_testing {
namespace {

class LudoRenderTest : public RenderTest {
protected:
    // A four-seat match against the computer, the person playing yellow and moving first.
    void start_match() {
        load(0);
        game.seconds(1.5);
        press("PlayClick");
        press("playWithAI");
        press("onPlayerNo", 4);
        press("onSelectColor", 0);
        turns = find<varnolet::player_sc>();
        ASSERT_NE(turns, nullptr);
    }

    template <class T> T* find() {
        T* found = nullptr;
        game.engine.for_each_object([&](engine::SceneObject& object) {
            if (found == nullptr) {
                found = object.get<T>();
            }
        });
        return found;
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

TEST_F(LudoRenderTest, StackedTokensAreDrawnApartAndANumberKeyPicksItsOwn) {
    start_match();
    varnolet::MyPlayer& yellow = *turns->Players[0].get();
    varnolet::MyPlayer& blue = *turns->Players[1].get();
    rest_on(yellow, 0, 5);
    rest_on(yellow, 1, 5);
    for (int token = 0; token < 4; ++token) {
        rest_on(blue, token, 20);
    }
    game.frames(2);
    const varnolet::Screenshot picture = shot("24_stacks");
    const float unit = static_cast<float>(game.engine.screen_height()) / 45.0F;
    const engine::Vec3 two = turns->cells[5]->position();
    const engine::Vec2 middle = engine::world_to_screen(game.engine, two);
    // Each small token's face a little above its centre (the mark sits in the middle).
    for (const float side : {-0.4F, 0.4F}) {
        EXPECT_TRUE(near(pixel(picture, {middle.x + side * unit, middle.y + 0.12F * unit}),
                         seat_rgb(0), 70))
            << side;
    }
    EXPECT_FALSE(near(pixel(picture, middle), seat_rgb(0), 70)) << "nothing drawn between them";
    const engine::Vec2 four = engine::world_to_screen(game.engine, turns->cells[20]->position());
    for (const engine::Vec2 corner :
         {engine::Vec2{-0.38F, 0.38F}, {0.38F, 0.38F}, {-0.38F, -0.38F}, {0.38F, -0.38F}}) {
        EXPECT_TRUE(
            near(pixel(picture, {four.x + corner.x * unit, four.y + (corner.y + 0.1F) * unit}),
                 seat_rgb(1), 70))
            << corner.x << "," << corner.y;
    }
    // Only the drawing moved: the tokens stand on their cells, as the rules see them.
    EXPECT_TRUE(engine::positions_equal(yellow.myPuck1->child(1)->position(), two));

    // The six is offered; 2 picks the second token, which shares its cell with the first.
    roll(6);
    game.seconds(2.2);
    roll(2);
    game.seconds(2.2);
    ASSERT_TRUE(yellow.waiting_touch());
    game.engine.press_key("2");
    game.seconds(1.5);
    EXPECT_EQ(yellow.myPuck1->child(1)->get<varnolet::puck>()->state()->cell, 11);
    EXPECT_EQ(yellow.myPuck1->child(0)->get<varnolet::puck>()->state()->cell, 5);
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

TEST_F(SnakesRenderTest, OddSquaresAreYellowAndEvenOnesAreNot) {
    load(1);
    game.seconds(1.5);
    press("PlayClick");
    press("playWithAI");
    press("onPlayerNo", 2);
    press("onSelectColor", 0);
    const varnolet::Screenshot picture = shot("30_snakes_board");
    const varnolet::Grid_generate* grid = nullptr;
    game.engine.for_each_object([&](engine::SceneObject& object) {
        if (grid == nullptr) {
            grid = object.get<varnolet::Grid_generate>();
        }
    });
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
}

TEST_F(SnakesRenderTest, TheWinPanelShows) {
    load(1);
    game.seconds(1.5);
    press("PlayClick");
    press("playWithAI");
    press("onPlayerNo", 2);
    press("onSelectColor", 0);
    varnolet::S_UI_Manager* ui = nullptr;
    game.engine.for_each_object([&](engine::SceneObject& object) {
        if (ui == nullptr) {
            ui = object.get<varnolet::S_UI_Manager>();
        }
    });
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
