// Pixel probes of the menu screens and panels, drawn headless by the real renderer.
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "engine/camera.h"
#include "engine/math.h"
#include "tests/render/render_fixture.h"

namespace render_testing {
namespace {

using ScreensTest = RenderTest;

bool orange(Rgb c) {
    return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 110;
}

TEST_F(ScreensTest, GameChoiceShowsThePlayButtonAndTheExitPanelCoversIt) {
    load(0);
    game.seconds(1.5);
    const varnolet::Screenshot choice = shot("01_game_choice");
    ASSERT_EQ(choice.width, 720);
    ASSERT_EQ(choice.height, 1280);
    const std::optional<engine::Vec2> play = button_centre("PlayClick");
    ASSERT_TRUE(play);
    // Left of the label, on the button's own colour.
    EXPECT_TRUE(orange(pixel(choice, {play->x - 150, play->y})));

    press("OnBackClick");
    const varnolet::Screenshot exit = shot("09_exit_panel");
    const std::optional<engine::Vec2> yes = button_centre("Exit_yes");
    ASSERT_TRUE(yes) << "the exit confirmation is not open";
    EXPECT_FALSE(near(pixel(choice, *yes), pixel(exit, *yes), 8));
    EXPECT_FALSE(near(pixel(choice, {360, 640}), pixel(exit, {360, 640}), 8));
}

TEST_F(ScreensTest, LudoMenusShowEachColourAndTheMatchBoard) {
    load(0);
    game.seconds(1.5);
    press("PlayClick");
    shot("02_mode");
    press("playWithAI");
    shot("03_players");
    press("onPlayerNo", 4);
    const varnolet::Screenshot colours = shot("04_colour");
    for (int seat = 0; seat < 4; ++seat) {
        const std::optional<engine::Vec2> button = button_centre("onSelectColor", seat);
        ASSERT_TRUE(button) << seat;
        // Low on the card, beside its label.
        EXPECT_TRUE(near(pixel(colours, {button->x - 100, button->y - 60}), seat_rgb(seat), 50))
            << "seat " << seat;
    }
    press("onSelectColor", 0);
    game.seconds(2);
    const varnolet::Screenshot match = shot("05_ludo_match");
    // The yards in the corners of the board (cells 1.6 apart, the board centred on (0, 1)):
    // yellow top left, blue top right, red bottom right, green bottom left. Probed on their
    // outer band, left, right, above and below the middle.
    const engine::Vec2 yards[4] = {{-7.2F, 8.2F}, {7.2F, 8.2F}, {7.2F, -6.2F}, {-7.2F, -6.2F}};
    for (int seat = 0; seat < 4; ++seat) {
        int matching = 0;
        for (const engine::Vec2 offset :
             {engine::Vec2{4.2F, 0}, {-4.2F, 0}, {0, 4.2F}, {0, -4.2F}}) {
            matching += near(
                pixel(match, engine::world_to_screen(game.engine, {yards[seat].x + offset.x,
                                                                   yards[seat].y + offset.y, 0})),
                seat_rgb(seat), 60);
        }
        EXPECT_GE(matching, 3) << "seat " << seat;
    }

    press("OnBackClick");
    const varnolet::Screenshot leave = shot("06_leave_panel");
    EXPECT_FALSE(near(pixel(match, {360, 640}), pixel(leave, {360, 640}), 8));
}

TEST_F(ScreensTest, SnakesMenusThroughToAMatch) {
    load(1);
    game.seconds(1.5);
    const varnolet::Screenshot choice = shot("10_snakes_choice");
    const std::optional<engine::Vec2> play = button_centre("PlayClick");
    ASSERT_TRUE(play);
    EXPECT_TRUE(orange(pixel(choice, {play->x - 150, play->y})));
    press("PlayClick");
    press("playWithAI");
    press("onPlayerNo", 4);
    shot("12_snakes_colour");
    press("onSelectColor", 0);
    game.seconds(2);
    shot("11_snakes_match");
}

} // namespace
} // namespace render_testing

#endif
