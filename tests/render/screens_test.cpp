// Pixel probes of the menu screens and panels, drawn headless by the real renderer.
#include "tests/render/render_fixture.h"

namespace render_testing {
namespace {

using ScreensTest = RenderTest;

TEST_F(ScreensTest, GameChoiceScreenShowsThePlayButton) {
    load(0);
    game.seconds(1.5);
    const varnolet::Screenshot picture = shot("01_game_choice");
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);
    const std::optional<engine::Vec2> play = button_centre("PlayClick");
    ASSERT_TRUE(play);
}

TEST_F(ScreensTest, LudoMenusThroughToAMatch) {
    load(0);
    game.seconds(1.5);
    press("PlayClick");
    shot("02_mode");
    press("playWithAI");
    shot("03_players");
    press("onPlayerNo", 4);
    shot("04_colour");
    press("onSelectColor", 0);
    game.seconds(2);
    shot("05_ludo_match");
}

TEST_F(ScreensTest, SnakesMenusThroughToAMatch) {
    load(1);
    game.seconds(1.5);
    shot("10_snakes_choice");
    press("PlayClick");
    press("playWithAI");
    press("onPlayerNo", 4);
    press("onSelectColor", 0);
    game.seconds(2);
    shot("11_snakes_match");
}

} // namespace
} // namespace render_testing
