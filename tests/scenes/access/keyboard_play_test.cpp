// Both games played from the first screen to the win panel with the keyboard alone, as a person
// who cannot use a pointer would: Tab to a control by the name assistive technology reads, Enter
// to press it, and the narration heard on the way.
#include "engine/accessibility.h"
#include "engine/engine.h"
#include "tests/menus/menu_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Drives the app as a keyboard user would: keys go in through the engine, and what comes back is
// read only as control names and narration. Each key or wait advances the app and then collects
// what was said, so `heard` holds the whole session in order and a test can search it at any later
// point.
class KeyboardPlayer {
public:
    // Listening here puts the opening sentence into `heard` before any key, which a test's
    // `heard.front()` relies on.
    explicit KeyboardPlayer(int scene) : app({scene}) { listen(); }

    std::vector<engine::Control> controls() const {
        return app.engine.accessibility().controls(app.engine);
    }
    bool stands(std::string_view prefix) const {
        const std::vector<engine::Control> found = controls();
        return std::any_of(found.begin(), found.end(), [prefix](const engine::Control& control) {
            return control.name.starts_with(prefix);
        });
    }
    // No focus reads as an empty name, which matches no non-empty prefix, so `press` tabs onward
    // from that state.
    std::string focused() const {
        const auto control = app.engine.accessibility().focused_control(app.engine);
        return control ? control->name : std::string();
    }
    void key(const char* name) {
        app.engine.press_key(name);
        // The frame runs before listening, so that narration caused by the key is collected with
        // it.
        app.frames(1);
        listen();
    }
    void wait(double seconds) {
        app.seconds(seconds);
        listen();
    }
    // Tabs to the first control whose name begins with `prefix` and presses Enter on it.
    bool press(std::string_view prefix) {
        // The bound is read again on each pass because a Tab runs a frame and the controls may
        // change. With three controls the loop looks at the focus five times, enough to start from
        // no focus and still meet each one, and it ends even if the focus never arrives.
        for (std::size_t tabs = 0; tabs <= controls().size() + 1; ++tabs) {
            if (focused().starts_with(prefix)) {
                key("return");
                return true;
            }
            // A control that is not on offer fails at once without a Tab, so an unsuccessful try
            // leaves the focus where it was.
            if (!stands(prefix)) {
                return false;
            }
            key("tab");
        }
        return false;
    }
    bool heard_one(std::string_view part) const {
        return std::any_of(heard.begin(), heard.end(), [part](const std::string& sentence) {
            return sentence.find(part) != std::string::npos;
        });
    }
    // Plays the person's turns by the first thing offered until the win panel is up.
    void play_to_the_win() {
        // The step limit ends a match that never finishes, at most 2000 seconds of waiting in
        // half-second steps. The method returns the same way in both cases, so callers must check
        // `win_shade` afterwards.
        for (int step = 0; step < 4000 && !app.visible("win_shade"); ++step) {
            if (press("Roll the dice")) {
                continue;
            }
            std::string token;
            for (const engine::Control& control : controls()) {
                // Takes the first movable token in control order, with no judgement of the move;
                // names containing "cannot" are passed over.
                if (control.name.starts_with("Token") &&
                    control.name.find("cannot") == std::string::npos) {
                    // The full name is kept as the prefix, so `press` stops on this very token and
                    // not on another that also begins with "Token".
                    token = control.name;
                    break;
                }
            }
            if (!token.empty() && press(token)) {
                continue;
            }
            // Nothing is offered to a person at this moment, so time passes until a later step
            // finds a control.
            wait(0.5);
        }
    }

    menus_test::MenuApp app;
    std::vector<std::string> heard;

private:
    void listen() {
        // Nothing in this class assigns `said_`, so moving it past the sentences already taken is
        // left to `said_since`.
        for (std::string& sentence : app.engine.accessibility().said_since(said_)) {
            heard.push_back(std::move(sentence));
        }
    }
    std::uint64_t said_ = 0;
};

// Nothing is said twice in a row: a repeated sentence would be an event heard twice.
void expect_no_repeats(const std::vector<std::string>& heard) {
    // Only neighbours are compared: A, B, A passes and A, A fails. Starting at 1 makes an empty or
    // one-sentence list pass.
    for (std::size_t i = 1; i < heard.size(); ++i) {
        EXPECT_NE(heard[i], heard[i - 1]) << "said twice at " << i;
    }
}

TEST(KeyboardPlay, ALudoMatchAgainstThreeComputersToItsWin) {
    KeyboardPlayer player(0);
    EXPECT_EQ(player.heard.front(), "Varnolet. Choose a game.");
    player.key("tab");
    EXPECT_EQ(player.focused(), "Ludo") << "the screen's first own control, not the top bar";
    ASSERT_TRUE(player.press("PLAY"));
    // `press` runs a single frame after Enter, so each change of screen is given half a second
    // before the next control is sought.
    player.wait(0.5);
    EXPECT_EQ(player.focused(), "Play with Computer") << "the focus came to the screen by itself";
    ASSERT_TRUE(player.press("Play with Computer"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("4 Players"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Green"));
    player.wait(0.5);
    EXPECT_TRUE(player.heard_one("The match begins: Yellow, Computer1; Blue, Computer2; Red, "
                                 "Computer3; Green, User."));
    EXPECT_EQ(player.app.engine.accessibility().view_name(), "Ludo board");

    player.play_to_the_win();
    ASSERT_TRUE(player.app.visible("win_shade"));
    player.wait(0.5);
    EXPECT_TRUE(player.heard_one("Green's turn: roll the dice."));
    EXPECT_TRUE(player.heard_one("Choose a token for 6: Token 1, out of the yard to square 1"));
    EXPECT_TRUE(player.heard_one("Green moves token"));
    EXPECT_TRUE(player.heard_one("Yellow rolled ")) << "a computer's turn";
    // The dice decide who wins, so either wording is accepted.
    EXPECT_TRUE(player.heard_one(" Player Won.") || player.heard_one("You Won."));
    expect_no_repeats(player.heard);
    // The win panel's buttons, the focus on its cancel button.
    EXPECT_EQ(player.focused(), "Home");
    EXPECT_TRUE(player.stands("Play again"));
}

// The computer's level is a choice the keyboard reaches, each level's button saying whether it is
// the one chosen; a Hard computer then plays the match to its win.
TEST(KeyboardPlay, ALudoMatchAgainstAHardComputerToItsWin) {
    KeyboardPlayer player(0);
    ASSERT_TRUE(player.press("PLAY"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Play with Computer"));
    player.wait(0.5);
    // The result has three states: a name that is not found gives an empty optional, which equals
    // neither true nor false, so a missing button fails both kinds of check below.
    const auto on = [&player](std::string_view name) {
        for (const engine::Control& control : player.controls()) {
            if (control.name == name) {
                return control.pressed;
            }
        }
        return std::optional<bool>();
    };
    EXPECT_EQ(on("Classic"), true);
    EXPECT_EQ(on("Hard"), false);
    ASSERT_TRUE(player.press("Hard"));
    EXPECT_EQ(on("Hard"), true);
    EXPECT_EQ(on("Classic"), false);
    ASSERT_TRUE(player.press("2 Players"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Blue"));
    player.wait(0.5);
    player.play_to_the_win();
    ASSERT_TRUE(player.app.visible("win_shade"));
    EXPECT_TRUE(player.heard_one("Green rolled ")) << "the computer's turns";
}

TEST(KeyboardPlay, ASnakesAndLaddersMatchBetweenTwoPersonsToItsWin) {
    KeyboardPlayer player(1);
    player.key("tab");
    ASSERT_TRUE(player.press("PLAY"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Play Offline"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("2 Players"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Red"));
    player.wait(0.5);
    EXPECT_TRUE(player.heard_one("The match begins: Yellow, person; Red, person."));
    EXPECT_TRUE(player.heard_one("Red's turn: roll the dice."));
    // This has to be checked before the match is played on, because `heard` is never cleared and
    // Yellow's turns come later.
    EXPECT_FALSE(player.heard_one("Yellow's turn")) << "the starting seat is the one touched";

    // Both seats are persons here, so the same loop rolls for Red and for Yellow.
    player.play_to_the_win();
    ASSERT_TRUE(player.app.visible("win_shade"));
    player.wait(0.5);
    EXPECT_TRUE(player.heard_one("Red rolled ") && player.heard_one("Yellow rolled "));
    EXPECT_TRUE(player.heard_one("climbs a ladder") || player.heard_one("slides down a snake"));
    EXPECT_FALSE(player.heard_one("in place 1")) << "the win panel says the ranking";
    expect_no_repeats(player.heard);
}

TEST(KeyboardPlay, BackDuringAMatchAsksAndTheFocusRestsOnNoThenReturns) {
    KeyboardPlayer player(0);
    player.key("tab");
    ASSERT_TRUE(player.press("PLAY"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Play Offline"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("2 Players"));
    player.wait(0.5);
    ASSERT_TRUE(player.press("Yellow"));
    player.wait(0.5);
    EXPECT_EQ(player.focused(), "Roll the dice") << "a person's turn brings the focus to the dice";

    player.key("escape");
    EXPECT_TRUE(player.heard_one("Leave the game? The match will be lost."));
    EXPECT_EQ(player.focused(), "No");
    std::vector<std::string> names;
    for (const engine::Control& control : player.controls()) {
        names.push_back(control.name);
    }
    // Comparing the whole list, order included, also shows that no control of the board can be
    // reached while the dialog is up.
    EXPECT_EQ(names, (std::vector<std::string>{"Yes", "No"})) << "the dialog holds the keys";
    // Enter is sent without tabbing, so it is the focus the dialog set by itself that answers No.
    player.key("return");
    player.wait(0.2);
    EXPECT_FALSE(player.app.visible("quitpanel"));
    EXPECT_EQ(player.focused(), "Roll the dice");
    ASSERT_TRUE(player.press("Roll the dice"));
    // The roll needs time to play out before its result is looked for in the narration.
    player.wait(2.5);
    EXPECT_TRUE(player.heard_one("Yellow rolled "));
}

} // namespace
