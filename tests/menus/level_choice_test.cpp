// The computer's level in Ludo through the real buttons: the row on the player-count screen of a
// match against the computer only (and never in Snakes and Ladders), Classic until another is
// chosen, the chosen level marked, given to every computer seat, kept by play again and remembered
// across a restart under its own preferences key.
#include "engine/headless/recorder.h"
#include "game/prefrence_sc.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "menus/UI_Manager.h"
#include "tests/menus/menu_scene.h"

#include <array>
#include <memory>
#include <string>

namespace {

using menus_test::MenuApp;
using varnolet::ludo::Level;

// Which levels' marks are shown, in level order.
std::array<bool, 3> marks(MenuApp& app) {
    // Each mark is read on its own, so an expected array also proves that the other two marks are
    // hidden.
    return {app.visible("levelmark0"), app.visible("levelmark1"), app.visible("levelmark2")};
}

// True only when all three buttons are active. It looks for bound buttons and sends no touch, so
// calling it changes nothing in the menus.
bool level_buttons_shown(MenuApp& app) {
    return app.can_press("onSelectLevel", 0) && app.can_press("onSelectLevel", 1) &&
           app.can_press("onSelectLevel", 2);
}

TEST(LevelChoice, StandsOnThePlayerScreenOfAMatchAgainstTheComputerOnly) {
    MenuApp app({.scene = 0});
    app.press("PlayClick");
    app.press("playOffline");
    // One button stands for the whole row here: among people the same player-count screen opens
    // without it.
    EXPECT_FALSE(app.can_press("onSelectLevel", 1));
    app.press("OnBackClick");
    app.press("playWithAI");
    EXPECT_TRUE(level_buttons_shown(app));
    EXPECT_EQ(marks(app), (std::array<bool, 3>{false, true, false}));
    // Choosing a count moves on to the colour screen, so the row has to go with its screen and
    // return on back.
    app.press("onPlayerNo", 2);
    EXPECT_FALSE(app.can_press("onSelectLevel", 1));
    app.press("OnBackClick");
    EXPECT_TRUE(level_buttons_shown(app));

    MenuApp snakes({.scene = 1});
    snakes.press("PlayClick");
    snakes.press("playWithAI");
    EXPECT_FALSE(snakes.can_press("onSelectLevel", 1));
    // The lookup also finds inactive objects, so null means that this scene has no such row at
    // all, not just a hidden one.
    EXPECT_EQ(snakes.engine.find("levelChoose"), nullptr);
}

TEST(LevelChoice, TheChosenLevelPlaysEveryComputerSeatAndIsRemembered) {
    // Both app runs below share this store. The inner block destroys the first engine before the
    // second is built, so only the store can carry the level over.
    const auto store = std::make_shared<engine::headless::MemoryPreferences>();
    {
        MenuApp app({.scene = 0, .preferences = store});
        app.press("PlayClick");
        app.press("playWithAI");
        // Taken just before the press, so the check below proves one click sound for one choice.
        const std::size_t clicks = app.clicks();
        app.press("onSelectLevel", 2);
        EXPECT_EQ(app.clicks(), clicks + 1);
        EXPECT_EQ(marks(app), (std::array<bool, 3>{false, false, true}));
        EXPECT_EQ(store->get_string(varnolet::prefrence_sc::level_key), "hard");
        app.press("onPlayerNo", 4);
        app.press("onSelectColor", 1);
        const auto& turns = *app.object("GM").get<varnolet::player_sc>();
        // Colour 1 makes seat 1 the person, so with four players seats 0, 2 and 3 must all be
        // computers at Hard.
        for (std::size_t seat = 0; seat < 4; ++seat) {
            const varnolet::ludo::Seat& player = *turns.Players[seat]->state();
            EXPECT_EQ(player.person, seat == 1) << seat;
            if (!player.person) {
                EXPECT_EQ(player.level, Level::hard) << seat;
            }
        }
    }
    // After a restart: Hard again, and only the new key was written.
    MenuApp again({.scene = 0, .preferences = store});
    // Read before any button is pressed: the level comes from the store during start-up, not from
    // opening the player screen.
    EXPECT_EQ(again.controller<varnolet::UI_Manager>("UI_Manager").level, Level::hard);
    again.press("PlayClick");
    again.press("playWithAI");
    EXPECT_EQ(marks(again), (std::array<bool, 3>{false, false, true}));
    again.press("onSelectLevel", 0);
    EXPECT_EQ(store->get_string(varnolet::prefrence_sc::level_key), "easy");
    for (const char* key : {"soundtoken", "musictoken"}) {
        EXPECT_FALSE(store->get_int(key).has_value()) << key;
    }
    EXPECT_FALSE(store->get_string("fbtoken").has_value());
}

TEST(LevelChoice, PlayAgainKeepsTheLevel) {
    MenuApp app({.scene = 0});
    app.press("PlayClick");
    app.press("playWithAI");
    app.press("onSelectLevel", 0);
    app.press("onPlayerNo", 2);
    app.press("onSelectColor", 0);
    app.frames(2);
    // Looks the seat up afresh on each call, because play again reloads the scene and a reference
    // kept from before would dangle. With two players and the person on seat 0, the computer sits
    // on seat 2.
    const auto computer_level = [&app] {
        return app.object("GM").get<varnolet::player_sc>()->Players[2]->state()->level;
    };
    ASSERT_EQ(computer_level(), Level::easy);
    // Four tokens home make the person the winner on the next frame, without playing the match
    // out.
    app.object("GM").get<varnolet::player_sc>()->Players[0]->state()->tokens_home = 4;
    app.frames(1);
    ASSERT_TRUE(app.visible("winpanel"));
    app.press("PlayAgainClick");
    app.frames(2);
    // Easy differs from the default, so a new match that fell back to Classic would fail here.
    EXPECT_EQ(computer_level(), Level::easy);
}

TEST(LevelChoice, ClassicWhenTheStoredLevelIsNoLevel) {
    const auto store = std::make_shared<engine::headless::MemoryPreferences>();
    // Stored before the app is built, since the level is read at start-up.
    store->set_string(varnolet::prefrence_sc::level_key, "expert");
    MenuApp app({.scene = 0, .preferences = store});
    EXPECT_EQ(app.controller<varnolet::UI_Manager>("UI_Manager").level, Level::classic);
    app.press("PlayClick");
    app.press("playWithAI");
    EXPECT_EQ(marks(app), (std::array<bool, 3>{false, true, false}));
}

} // namespace
