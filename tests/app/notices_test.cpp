// The notices as a player meets them, through the driver over the real scenes: they name the seat
// and its roll, say what to do next and go once that is done, stay long enough to read, and name
// the place of a seat that finishes a race and leaves the board.
#include "tests/app/driver_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;

class NoticesTest : public testing_support::DriverSession {
protected:
    // The state objects the driver prints for `script`, played in `scene` from `seed`.
    std::vector<json> play(int scene, std::uint64_t seed, const std::string& script) {
        std::vector<json> states;
        for (json& line : run(script, scene, seed)) {
            if (line.contains("match")) {
                states.push_back(std::move(line));
            }
        }
        return states;
    }

    static std::string toast(const json& state) {
        return state["toast"].is_string() ? state["toast"].get<std::string>() : std::string();
    }

    // Samples the state every quarter of a second for `seconds`.
    static std::string watch(double seconds) {
        std::string script;
        for (double at = 0; at < seconds; at += 0.25) {
            script += "seconds 0.25\nstate\n";
        }
        return script;
    }
};

constexpr const char* ludo_against_the_computer = R"(frames 90
press PlayClick
seconds 1.2
press playWithAI
seconds 1.2
press onPlayerNo 2
seconds 1.2
press onSelectColor 0
seconds 2
state
)";

TEST_F(NoticesTest, LudoNoticesNameTheSeatAndItsRollAndSayWhatToDoNext) {
    const std::vector<json> states = play(0, 20,
                                          std::string(ludo_against_the_computer) +
                                              // A six: the person is told to roll again.
                                              "rand 6\nkey space\nseconds 2.1\nstate\n"
                                              // Rolling follows the prompt.
                                              "rand 3\nkey space\nstate\n"
                                              // Six and three held: pick a token for the six.
                                              "seconds 2.1\nstate\n"
                                              // Picking follows it; the computer then rolls 2
                                              // with no token out and loses its turn.
                                              "rand 2\nkey 1\nstate\n" +
                                              watch(9) +
                                              // Three sixes in a row.
                                              "rand 6 6 6\nkey space\nseconds 2.1\n"
                                              "key space\nseconds 2.1\nkey space\nseconds 2.1\n"
                                              "state\n");
    ASSERT_GE(states.size(), 6U);
    ASSERT_EQ(states[0]["match"]["playerChance"], 0) << "the person in yellow plays first";
    EXPECT_EQ(toast(states[0]), "");

    EXPECT_EQ(states[1]["match"]["playerProgress"], "strike");
    EXPECT_EQ(toast(states[1]), "Yellow rolled a six: roll again");
    EXPECT_EQ(states[2]["match"]["playerProgress"], "striking");
    EXPECT_EQ(toast(states[2]), "") << "the prompt stays after the roll";
    EXPECT_EQ(states[3]["match"]["seats"][0]["diceNo"], json::array({6, 3}));
    EXPECT_EQ(toast(states[3]), "Yellow, pick a token to move 6");
    EXPECT_EQ(states[4]["match"]["playerProgress"], "movement");
    EXPECT_EQ(toast(states[4]), "") << "the prompt stays after the pick";

    // The computer's lost turn is named, with its roll, while the dice still shows that roll in
    // the person's turn, and it stays long enough to read.
    std::size_t shown = 0;
    std::size_t gone = 0;
    bool in_the_persons_turn = false;
    for (std::size_t i = 5; i + 1 < states.size(); ++i) {
        const bool named = toast(states[i]) == "Red rolled 2: no move";
        if (named && shown == 0) {
            shown = i;
        }
        if (!named && shown != 0 && gone == 0) {
            gone = i;
        }
        const json& match = states[i]["match"];
        in_the_persons_turn =
            in_the_persons_turn || (named && match["playerChance"] == 0 &&
                                    match["dice"]["euler"] == json::array({0, 0, 0})); // face 2
    }
    ASSERT_NE(shown, 0U) << "the computer's lost turn was never named";
    ASSERT_NE(gone, 0U) << "the notice never went";
    EXPECT_TRUE(in_the_persons_turn);
    const double stood = states[gone]["time"].get<double>() - states[shown]["time"].get<double>();
    EXPECT_GE(stood, 2.5);
    EXPECT_LE(stood, 5.25);

    EXPECT_EQ(toast(states.back()), "Yellow rolled a third six: turn lost");
    EXPECT_EQ(states.back()["match"]["seats"][0]["diceNo"], json::array());
}

TEST_F(NoticesTest, SnakesNoticesNameTheRollThatGoesTooFarAndTheFinisherWithItsPlace) {
    std::string script = R"(frames 90
press PlayClick
seconds 1.2
press playOffline
seconds 1.2
press onPlayerNo 3
seconds 1.2
press onSelectColor 0
seconds 1.2
press onSelectColor 1
seconds 1.2
press onSelectColor 2
seconds 2
state
)";
    // Red plays first, then yellow and blue, who walk five squares a turn clear of every jump.
    // Red climbs from 4, 41 and 71 to 97, rolls past 100, then reaches it. Each of red's turns
    // is looked at twice: once its roll is decided, and once its piece has come to rest.
    const std::vector<int> red = {4, 6, 6, 3, 6, 6, 3};
    for (std::size_t turn = 0; turn < red.size(); ++turn) {
        script += "rand " + std::to_string(red[turn]) +
                  "\nkey space\nseconds 1.9\nstate\nseconds 1.7\nstate\nseconds 1.4\n";
        if (turn + 1 < red.size()) {
            script += "rand 5\nkey space\nseconds 5\nrand 5\nkey space\nseconds 5\n";
        }
    }
    const std::vector<json> states = play(1, 3, script);
    ASSERT_EQ(states.size(), 1 + 2 * red.size());
    ASSERT_EQ(states[0]["match"]["playerChance"], 2) << "red plays first";

    const json& too_far = states[1 + 2 * 5];
    EXPECT_EQ(too_far["match"]["seats"][2]["square"], 97);
    EXPECT_EQ(too_far["match"]["seats"][2]["count"], 6);
    EXPECT_EQ(toast(too_far), "Red rolled 6: too far for 100");

    const json& finish = states.back();
    EXPECT_EQ(finish["match"]["winRows"][0], "1 Red Player");
    EXPECT_EQ(finish["match"]["winpanel"], false) << "yellow and blue race on";
    EXPECT_EQ(finish["match"]["playerChance"], 0);
    EXPECT_EQ(toast(finish), "Red finished first");
}

} // namespace
