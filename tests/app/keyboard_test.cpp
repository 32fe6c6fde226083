// Keyboard play through the driver's `key` command, over the real scenes: Space and Enter roll
// for the person, a number key picks the offered token of that number, and Escape answers each
// dialog as its "no" does, or goes back.
#include "tests/app/driver_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Every press is followed by enough seconds for the next screen to come up before the script
// presses on it. The text must go on beginning with exactly "frames 60" and its newline, ten
// characters, because the Escape test cuts those off with substr(10) to join the rest to a game
// already running.
constexpr const char* into_a_two_seat_match = "frames 60\n"
                                              "press PlayClick\nseconds 1.2\n"
                                              "press playWithAI\nseconds 1.2\n"
                                              "press onPlayerNo 2\nseconds 1.2\n"
                                              "press onSelectColor 0\nseconds 2\n";

// Hides the base class's run with one that fixes the seed at 3, so a test names only its script
// and, for scene 1, the scene.
class KeyboardTest : public testing_support::DriverSession {
protected:
    // The state objects the script printed.
    std::vector<json> run(const std::string& script, int scene = 0) {
        // The qualified name is needed: this run hides the base one, so an unqualified call with
        // three arguments would not compile. The base run also expects the driver to return 0 and
        // no line to carry an error.
        return DriverSession::run(script, scene, 3);
    }
    static bool shown(const json& state, const std::string& name) {
        for (const json& visible : state["visible"]) {
            if (visible == name) {
                return true;
            }
        }
        return false;
    }
};

// The first state follows the space key with no time between, so it catches the roll under way.
// The 2.2 seconds after each key let that roll finish, and the six keeps the turn with the person,
// so return can roll again.
TEST_F(KeyboardTest, SpaceAndEnterRollAndANumberPicksTheOfferedToken) {
    const auto states =
        run(std::string(into_a_two_seat_match) + "rand 6\nkey space\nstate\nseconds 2.2\n"
                                                 "rand 3\nkey return\nseconds 2.2\nstate\n"
                                                 "key 4\nkey 3\nstate\n");
    // Only the state commands print a line, so three of them give three entries; the assertion
    // stops the test before a missing one is indexed.
    ASSERT_EQ(states.size(), 3U);
    EXPECT_EQ(states[0]["match"]["playerProgress"], "striking");
    const json& offered = states[1]["match"];
    EXPECT_EQ(offered["playerProgress"], "thinking");
    // Both values are held, in the order rolled, because nothing is picked until the second roll
    // is done.
    EXPECT_EQ(offered["seats"][0]["diceNo"], json::parse("[6, 3]"));
    for (const json& token : offered["seats"][0]["tokens"]) {
        EXPECT_TRUE(token["pulsing"]) << "a six offers every token";
    }
    // 4 picks the fourth token (the last in the yard's order) and takes the six; 3 then comes
    // while it walks, and picks nothing.
    const json& picked = states[2]["match"];
    EXPECT_EQ(picked["playerProgress"], "movement");
    EXPECT_EQ(picked["seats"][0]["diceNo"], json::parse("[3]"));
    const json& tokens = picked["seats"][0]["tokens"];
    EXPECT_TRUE(tokens[3]["isOpen"]);
    // Keys count from 1 and tokens from 0, so key 4 opened index 3. Key 3 would name index 2,
    // which must still be closed here along with the others.
    for (int token = 0; token < 3; ++token) {
        EXPECT_FALSE(tokens[token]["isOpen"]) << token;
    }
}

TEST_F(KeyboardTest, NumbersAndRollKeysDoNothingOnTheComputersTurnOrBehindADialog) {
    // The space and the 1 are sent while the quit dialog is up. The 3 seconds after Escape outlast
    // a roll, which other tests here give 2.2 seconds, so a key that had got through would show in
    // the second state.
    const auto states =
        run(std::string(into_a_two_seat_match) + "press OnBackClick\nkey space\nkey 1\nstate\n"
                                                 "key escape\nseconds 3\nstate\n");
    ASSERT_EQ(states.size(), 2U);
    EXPECT_TRUE(shown(states[0], "quitpanel"));
    EXPECT_FALSE(shown(states[1], "quitpanel"));
    // The seat is still waiting to roll, just as before the dialog opened.
    EXPECT_EQ(states[1]["match"]["playerProgress"], "strike");
    EXPECT_EQ(states[1]["match"]["seats"][0]["count"], 0) << "nothing was rolled";
}

TEST_F(KeyboardTest, EscapeAnswersEachDialogAsItsNoAndOtherwiseGoesBack) {
    for (const int scene : {0, 1}) {
        // One run goes through the exit question, the mode screen and then a whole match set-up.
        // The set-up is joined on without its opening frames line, starting at the PlayClick
        // press, because Escape has just led back to the game choice.
        const auto states = run("frames 60\nkey escape\nstate\nkey escape\nstate\n"
                                "press PlayClick\nseconds 1.2\nkey escape\nstate\n" +
                                    std::string(into_a_two_seat_match).substr(10) +
                                    "key escape\nstate\nkey escape\nstate\n",
                                scene);
        ASSERT_EQ(states.size(), 5U) << scene;
        EXPECT_TRUE(shown(states[0], "exit_popup")) << "back on the game choice asks to exit";
        EXPECT_FALSE(shown(states[1], "exit_popup")) << "and Escape answers no";
        // The popup closing is not enough, since a yes could close it too; no event may report a
        // quit either.
        for (const json& event : states[1]["events"]) {
            EXPECT_FALSE(event.contains("quit")) << scene;
        }
        EXPECT_EQ(states[2]["screen"], "selectgame") << "back from the mode screen";
        EXPECT_TRUE(shown(states[3], "quitpanel"));
        // The match stands still while the dialog is up, and the answer no sets time running
        // again.
        EXPECT_EQ(states[3]["timeScale"], 0);
        EXPECT_FALSE(shown(states[4], "quitpanel"));
        EXPECT_EQ(states[4]["timeScale"], 1);
    }
}

TEST_F(KeyboardTest, SpaceRollsForThePersonInSnakesAndLadders) {
    // At 1.8 seconds the roll is decided but the piece is still walking, so previousCount already
    // reads 4 while the phase is movement.
    const auto states =
        run(std::string(into_a_two_seat_match) + "rand 4\nkey space\nseconds 1.8\nstate\n", 1);
    ASSERT_EQ(states.size(), 1U);
    EXPECT_EQ(states[0]["match"]["seats"][0]["previousCount"], 4);
    EXPECT_EQ(states[0]["match"]["playerProgress"], "movement");
}

// A whole set-up and a turn with the focus keys: Tab and the arrows move the focus, Enter presses
// what it rests on; the state tells what a screen reader reads, and a turn's sentences.
TEST_F(KeyboardTest, TheFocusKeysSetAMatchUpAndPlayATurnAsTheStateTells) {
    const auto states = run("frames 60\nstate\nkey tab\nkey down\nstate\nkey return\n"
                            "seconds 1.2\nstate\nkey return\nseconds 1.2\nkey return\n"
                            "seconds 1.2\nkey right\nkey backtab\nstate\nkey return\n"
                            "seconds 2\nstate\nrand 3\nkey return\nseconds 3\nstate\n");
    ASSERT_EQ(states.size(), 6U);
    const json& first = states[0]["access"];
    EXPECT_EQ(first["view"], "Varnolet, Ludo and Snakes and Ladders");
    EXPECT_EQ(first["focus"], nullptr) << "no focus until a focus key";
    EXPECT_EQ(first["said"], json::parse(R"(["Varnolet. Choose a game."])"));
    std::vector<std::string> names;
    for (const json& control : first["controls"]) {
        names.push_back(control["name"]);
    }
    // The whole vector is compared, so the order of the controls counts as well as their names.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Back", "Rate the app", "Share the app", "More games",
                                        "Settings", "Ludo", "Snakes & Ladders", "PLAY"}));
    EXPECT_EQ(states[1]["access"]["focus"], "PLAY") << "Tab, then down from the Ludo card";
    EXPECT_EQ(states[2]["screen"], "MainScreen");
    EXPECT_EQ(states[2]["access"]["focus"], "Play with Computer") << "it came by itself";
    // Enter on the computer, then on 2 players; right then back again on the colours.
    EXPECT_EQ(states[3]["screen"], "colorChoose");
    EXPECT_EQ(states[3]["access"]["focus"], "Yellow");
    const json& match = states[4];
    EXPECT_EQ(match["access"]["view"], "Ludo board");
    EXPECT_EQ(match["access"]["focus"], "Roll the dice");
    // The comparison is exact, so the opening sentence of the first screen must no longer be
    // listed by now.
    EXPECT_EQ(match["access"]["said"], json::parse(R"(["The match begins: Yellow, User; Red, BOT.",
                              "Yellow's turn: roll the dice."])"));
    // Only the first sentence is checked, as the 3 seconds also run into the computer's turn,
    // which may add its own.
    EXPECT_EQ(states[5]["access"]["said"][0], "Yellow rolled 3: no move.");
    // The value is a seat index: yellow sits at 0 and red at 2, and seat 1 does not play, so the
    // turn passes over it.
    EXPECT_EQ(states[5]["match"]["playerChance"], 2) << "the turn went on to the computer";
}

} // namespace
