// Match set-up through the real buttons: every row of the Ludo and the Snakes and Ladders set-up
// tables, the offline colour sequences of three and four players with their prompts, and what the
// finished set-up leaves behind (starting seat, time scale, screens).
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "menus/S_UI_Manager.h"
#include "menus/UI_Manager.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/menus/menu_scene.h"

#include <array>
#include <string>
#include <vector>

namespace {

using menus_test::MenuApp;

// A seat as the set-up leaves it: out, a person or the computer, and (Ludo) its name.
struct Seat {
    bool playable = false;
    bool person = false;
    std::string name;
};
// Takes the defaults of Seat. Only being out of play and hidden is checked for such a seat; its
// person flag and name are never compared.
const Seat out{};
Seat person(std::string name = {}) {
    return {true, true, std::move(name)};
}
Seat computer(std::string name = {}) {
    return {true, false, std::move(name)};
}

// Through the menus to the colour screen.
void choose(MenuApp& app, bool with_ai, int players) {
    // The presses follow the order of the screens: play, then the mode, then the number of
    // players, which leads to the colour buttons. The colour itself is left to the caller, because
    // offline games of three or four take one touch per player.
    app.press("PlayClick");
    app.press(with_ai ? "playWithAI" : "playOffline");
    app.press("onPlayerNo", players);
}

struct SetupRow {
    bool with_ai;
    int players;
    int seat; // the colour touched
    // Both suites read this column. The Snakes and Ladders test takes who plays and who is a
    // person from it and ignores the names.
    std::array<Seat, 4> ludo;
    // Empty braces mean four times false, so the rows of three and four players expect no avatar
    // at all.
    std::array<bool, 4> snakes_avatars; // shown by the set-up
};

class LudoSetupTest : public ::testing::TestWithParam<SetupRow> {};
class SnakesSetupTest : public ::testing::TestWithParam<SetupRow> {};

// Opponents are placed relative to the touched seat, wrapping after seat 3. With two players the
// other sits opposite: touching 1 fills 3. With three, the next two seats play and the one before
// the touched seat is out: touching 3 fills 0 and 1 and leaves 2 out. With four, the computers are
// numbered onwards: touching 2 puts Computer1 at 3, Computer2 at 0 and Computer3 at 1.
const SetupRow setup_rows[] = {
    {true, 2, 1, {out, person("User"), out, computer("BOT")}, {false, true, false, false}},
    {true, 2, 3, {out, computer("BOT"), out, person("User")}, {false, false, false, true}},
    {true, 3, 3, {computer("com2"), computer("com3"), out, person("User")}, {}},
    {true, 3, 0, {person("User"), computer("com2"), computer("com3"), out}, {}},
    {true,
     4,
     0,
     {person("User"), computer("Computer1"), computer("Computer2"), computer("Computer3")},
     {}},
    {true,
     4,
     2,
     {computer("Computer2"), computer("Computer3"), person("User"), computer("Computer1")},
     {}},
    {false, 2, 2, {person("Player 2"), out, person("Player 1"), out}, {false, false, true, false}},
    {false, 2, 3, {out, person("Player 2"), out, person("Player 1")}, {false, false, false, true}},
};

TEST_P(LudoSetupTest, ConfiguresTheSeatsOfTheRowAndStartsWithTheTouchedSeat) {
    const SetupRow& row = GetParam();
    MenuApp app({.scene = 0});
    choose(app, row.with_ai, row.players);
    // Taken after the menu presses, so that the comparison below measures the colour button's
    // click alone.
    const std::size_t clicks = app.clicks();
    app.press("onSelectColor", row.seat);
    EXPECT_EQ(app.clicks(), clicks + 1);

    auto& turns = *app.object("GM").get<varnolet::player_sc>();
    EXPECT_EQ(turns.startingPlayer, row.seat);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const varnolet::MyPlayer& player = *turns.Players[seat].get();
        const Seat& expected = row.ludo[seat];
        EXPECT_EQ(player.state()->plays, expected.playable);
        EXPECT_EQ(player.game_object().active_self(), expected.playable);
        // Every configured Ludo seat shows its avatar and carries its name.
        EXPECT_EQ(turns.playersAvatar[seat]->active_self(), expected.playable);
        // The person flag and the name are compared only for seats that play; a row says nothing
        // about them for a seat that is out.
        if (expected.playable) {
            EXPECT_EQ(player.state()->person, expected.person);
            EXPECT_EQ(player.name->text_mesh()->text, expected.name);
        }
    }
    auto& ui = app.controller<varnolet::UI_Manager>("UI_Manager");
    EXPECT_EQ(ui.currentState, ui.playScreen);
    // The colour touch has to bring the match to normal speed, since the Ludo menus run at 2.
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_TRUE(app.visible("playScreen"));
    EXPECT_FALSE(app.visible("colorChoose"));
    app.frames(1); // the match starts with its next frame
    EXPECT_EQ(static_cast<int>(turns.player_chance()), row.seat);
}

TEST_P(SnakesSetupTest, ConfiguresTheSeatsOfTheRowAndStartsWithTheTouchedSeat) {
    const SetupRow& row = GetParam();
    MenuApp app({.scene = 1});
    choose(app, row.with_ai, row.players);
    app.press("onSelectColor", row.seat);

    auto& turns = *app.object("GM").get<varnolet::S_player_sc>();
    EXPECT_EQ(turns.startingPlayer, row.seat);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const varnolet::S_MyPlayer& player = *turns.Players[seat].get();
        // The seats expected here are those of the Ludo column, as both games place players alike.
        const Seat& expected = row.ludo[seat];
        EXPECT_EQ(player.state()->plays, expected.playable);
        EXPECT_EQ(player.game_object().active_self(), expected.playable);
        if (expected.playable) {
            EXPECT_EQ(player.state()->person, expected.person);
        }
        // Checked apart from whether the seat plays, because the two differ here: in the first row
        // the computer plays seat 3, yet only the touched seat 1 shows its avatar.
        EXPECT_EQ(turns.playersAvatar[seat]->active_self(), row.snakes_avatars[seat]);
    }
    auto& ui = app.controller<varnolet::S_UI_Manager>("S_UI_Manager");
    EXPECT_EQ(ui.currentState, ui.playScreen);
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_FALSE(app.visible("colorChoose"));
    app.frames(1);
    EXPECT_EQ(static_cast<int>(turns.player_chance()), row.seat);
}

// Each of the eight rows runs once per game, so a row added to the table must hold for both.
INSTANTIATE_TEST_SUITE_P(Rows, LudoSetupTest, ::testing::ValuesIn(setup_rows));
INSTANTIATE_TEST_SUITE_P(Rows, SnakesSetupTest, ::testing::ValuesIn(setup_rows));

std::string prompt(MenuApp& app) {
    return app.object("colorText").ui_text()->text;
}

// The colour buttons still shown, by seat.
std::array<bool, 4> shown_colours(MenuApp& app) {
    std::array<bool, 4> shown{};
    for (std::size_t seat = 0; seat < 4; ++seat) {
        shown[seat] = app.visible("colors" + std::to_string(seat));
    }
    return shown;
}

TEST(LudoOfflineSequence, FourPlayersNameTheSeatsInTouchOrderAndTheLastOneStarts) {
    MenuApp app({.scene = 0});
    choose(app, false, 4);
    EXPECT_EQ(prompt(app), "Choose player 1 pick color");
    auto& ui = app.controller<varnolet::UI_Manager>("UI_Manager");
    // The turn keeper can be reached while its object is still hidden, which lets the loop look at
    // each seat right after its touch.
    auto& turns = *app.object("GM").get<varnolet::player_sc>();
    // Indexed by step, holding the seat touched: seat 2 comes first and becomes Player 1, seat 1
    // comes last and must start.
    const int order[4] = {2, 0, 3, 1};
    for (int step = 0; step < 4; ++step) {
        app.press("onSelectColor", order[step]);
        const auto& seat = *turns.Players[static_cast<std::size_t>(order[step])].get();
        EXPECT_EQ(seat.name->text_mesh()->text, "Player " + std::to_string(step + 1));
        EXPECT_TRUE(seat.state()->person);
        EXPECT_TRUE(turns.playersAvatar[static_cast<std::size_t>(order[step])]->active_self());
        // The prompt moves on with every touch, the last included: step 0 gives Player 2, and step
        // 3 gives Player 5 while the colour screen is already closed.
        EXPECT_EQ(prompt(app), "Choose Player " + std::to_string(step + 2) + " puck color");
        // The current state is the play screen from the first touch on, so it does not tell
        // whether the match has begun; the visibility of GM does.
        EXPECT_EQ(ui.currentState, ui.playScreen);
        // These hold only between touches. The fourth touch starts the match, hides the colour
        // screen and brings the touched buttons back.
        if (step < 3) {
            EXPECT_FALSE(app.visible("GM"));
            EXPECT_TRUE(app.visible("colorChoose"));
            EXPECT_FALSE(app.visible("colors" + std::to_string(order[step])));
            EXPECT_FALSE(app.can_press("onSelectColor", order[step]));
            EXPECT_EQ(app.engine.time_scale(), 2);
        }
    }
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_EQ(turns.startingPlayer, 1);
    EXPECT_EQ(app.engine.time_scale(), 1);
    EXPECT_FALSE(app.visible("colorChoose"));
    // The buttons are all shown again for the next set-up (their screen is hidden).
    for (std::size_t seat = 0; seat < 4; ++seat) {
        // Reads the button's own flag, which is true even though the screen around it is hidden.
        EXPECT_TRUE(ui.colors[seat]->active_self());
    }
}

TEST(LudoOfflineSequence, ThreePlayersLeaveTheFourthSeatOut) {
    MenuApp app({.scene = 0});
    choose(app, false, 3);
    // Seat 2 is never touched and so is the one left out. Names follow the touches, making seat 3
    // Player 1 and seat 0 Player 3, and seat 0 starts as the last touched.
    for (int seat : {3, 1, 0}) {
        app.press("onSelectColor", seat);
    }
    auto& turns = *app.object("GM").get<varnolet::player_sc>();
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_EQ(turns.startingPlayer, 0);
    EXPECT_FALSE(turns.Players[2]->state()->plays);
    EXPECT_EQ(turns.Players[3]->name->text_mesh()->text, "Player 1");
    EXPECT_EQ(turns.Players[1]->name->text_mesh()->text, "Player 2");
    EXPECT_EQ(turns.Players[0]->name->text_mesh()->text, "Player 3");
    EXPECT_EQ(prompt(app), "Choose Player 4 puck color");
}

TEST(SnakesOfflineSequence, FourPlayersPromptEachPlayerAndTheLastOneStarts) {
    MenuApp app({.scene = 1});
    choose(app, false, 4);
    // The wording is swapped between the games: here the first prompt says puck and the later ones
    // pick, while Ludo has them the other way round. The expected texts cannot be shared.
    EXPECT_EQ(prompt(app), "Choose Player 1 puck color");
    auto& ui = app.controller<varnolet::S_UI_Manager>("S_UI_Manager");
    auto& turns = *app.object("GM").get<varnolet::S_player_sc>();
    const int order[4] = {1, 3, 0, 2};
    for (int step = 0; step < 4; ++step) {
        app.press("onSelectColor", order[step]);
        EXPECT_TRUE(turns.Players[static_cast<std::size_t>(order[step])]->state()->person);
        EXPECT_EQ(prompt(app), "Choose Player " + std::to_string(step + 2) + " pick color");
        EXPECT_EQ(ui.currentState, ui.playScreen);
        if (step < 3) {
            EXPECT_FALSE(app.visible("GM"));
            EXPECT_EQ(shown_colours(app)[static_cast<std::size_t>(order[step])], false);
            // The Snakes and Ladders menus stand at time scale 0 until the last touch, so the
            // whole sequence has to work without game time passing.
            EXPECT_EQ(app.engine.time_scale(), 0);
        }
    }
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_EQ(turns.startingPlayer, 2);
    EXPECT_EQ(app.engine.time_scale(), 1);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(ui.colors[seat]->active_self());
        // The offline set-up of three or four shows no avatar.
        EXPECT_FALSE(turns.playersAvatar[seat]->active_self());
    }
}

TEST(SnakesOfflineSequence, ThreePlayersWithTheSameColourTwiceConfigureItAgain) {
    MenuApp app({.scene = 1});
    choose(app, false, 3);
    app.press("onSelectColor", 0);
    EXPECT_FALSE(app.can_press("onSelectColor", 0)); // the touched button is hidden
    app.press("onSelectColor", 1);
    // The third different seat completes the set-up: 0, 1 and 2 play, 2 starts as the last
    // touched, and 3 stays out.
    app.press("onSelectColor", 2);
    auto& turns = *app.object("GM").get<varnolet::S_player_sc>();
    EXPECT_TRUE(app.visible("GM"));
    EXPECT_EQ(turns.startingPlayer, 2);
    EXPECT_FALSE(turns.Players[3]->state()->plays);
}

TEST(PlayerCount, OfflineShowsTheThreePlayersButton) {
    MenuApp app({.scene = 0});
    // Hidden by hand first, so that the test can tell a mode that shows the button from one that
    // leaves it alone.
    app.object("p3btn").set_active(false);
    app.press("PlayClick");
    app.press("playWithAI");
    EXPECT_FALSE(app.can_press("onPlayerNo", 3)); // the computer mode leaves it as it was
    // Back to the choice of mode, so that offline is entered with the button still hidden.
    app.press("OnBackClick");
    app.press("playOffline");
    EXPECT_TRUE(app.can_press("onPlayerNo", 3));
}

} // namespace
