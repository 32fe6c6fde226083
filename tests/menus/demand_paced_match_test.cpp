// Whole matches played the way the window and the page run them once the menus are done: a frame
// comes only when the engine asks for one, at once or at the end of its next wait (one frame of
// the whole time slept), and otherwise not until input. Nothing on screen keeps the frames coming
// here, so each turn must move on by the engine's own demands: whenever the engine asks for no
// frame, a person must be the one the match waits for, who then presses Space (or 1 to 4 for a
// Ludo token), as a player at the keyboard would.
#include "engine/engine.h"
#include "ludo/MyPlayer.h"
#include "ludo/player_sc.h"
#include "snakes/S_MyPlayer.h"
#include "snakes/S_player_sc.h"
#include "tests/menus/menu_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

namespace {

using menus_test::MenuApp;
using varnolet::playerHandle;

constexpr double frame_seconds = 1.0 / 60;
// Far longer than any turn takes, even a computer's with two sixes and captures: a turn that
// runs on this long without input never ends.
constexpr double longest_turn_seconds = 60;
constexpr int most_inputs = 2000;

struct Waiting {
    int seat = -1;           // whose turn it is
    bool for_person = false; // the match waits for that seat's person
    bool for_token = false;  // for a token rather than a roll (Ludo)
};

// Plays with keys only, by the engine's demands, until `won` holds; fails on the first turn that
// stands still while no person is asked for anything.
void play_by_demand(MenuApp& app, const std::function<Waiting()>& waiting,
                    const std::function<bool()>& won) {
    engine::Engine& engine = app.engine;
    // When the current turn began, or took its last input.
    double turn_since = engine.unscaled_time();
    int seat = waiting().seat;
    for (int inputs = 0; inputs < most_inputs && !won(); ++inputs) {
        // The frames the engine asks for, up to the next time it waits for input.
        while (!won()) {
            const engine::FrameDemand demand = engine.next_frame();
            if (!demand.next && !demand.at) {
                break;
            }
            const double delta = demand.next
                                     ? frame_seconds
                                     : std::max(*demand.at - engine.unscaled_time(), frame_seconds);
            app.host.run(delta);
            if (const int now = waiting().seat; now != seat) {
                seat = now;
                turn_since = engine.unscaled_time();
            }
            ASSERT_LT(engine.unscaled_time() - turn_since, longest_turn_seconds)
                << "seat " << seat << "'s turn runs on without input";
        }
        if (won()) {
            break;
        }
        const Waiting now = waiting();
        ASSERT_TRUE(now.for_person) << "the engine asks for no frame, yet seat " << now.seat
                                    << " asks no person for anything: the turn stands still";
        turn_since = engine.unscaled_time();
        if (!now.for_token) {
            engine.press_key("space");
            app.host.run(frame_seconds);
            continue;
        }
        // The offered tokens take their number; others leave the choice open.
        for (const char* key : {"1", "2", "3", "4"}) {
            engine.press_key(key);
            app.host.run(frame_seconds);
            if (!waiting().for_token) {
                break;
            }
        }
        ASSERT_FALSE(waiting().for_token) << "none of the keys 1 to 4 picked a token";
    }
    EXPECT_TRUE(won()) << "no seat won within " << most_inputs << " inputs";
}

TEST(DemandPacedMatchTest, TwoPersonsPlaySnakesAndLaddersToTheWinWithSpaceAlone) {
    MenuApp app({.scene = 1});
    app.seconds(1.5);
    app.press("PlayClick");
    app.seconds(1.2);
    app.press("playOffline");
    app.seconds(1.2);
    app.press("onPlayerNo", 2);
    app.seconds(1.2);
    app.press("onSelectColor", 1); // the other person takes the colour across the board
    app.seconds(1.2);
    auto* turns = app.object("GM").get<varnolet::S_player_sc>();
    ASSERT_NE(turns, nullptr);
    const auto waiting = [turns] {
        const auto chance = static_cast<std::size_t>(turns->player_chance());
        const varnolet::S_MyPlayer* seat =
            chance < turns->Players.size() ? turns->Players[chance].get() : nullptr;
        return Waiting{static_cast<int>(chance),
                       seat != nullptr && seat->state()->person &&
                           turns->phase() == playerHandle::strike,
                       false};
    };
    play_by_demand(app, waiting, [&app] { return app.visible("winpanel"); });
}

TEST(DemandPacedMatchTest, APersonPlaysLudoAgainstThreeComputersToTheWinWithSpaceAndDigits) {
    MenuApp app({.scene = 0});
    app.seconds(1.5);
    app.press("PlayClick");
    app.seconds(1.2);
    app.press("playWithAI");
    app.seconds(1.2);
    app.press("onPlayerNo", 4);
    app.seconds(1.2);
    app.press("onSelectColor", 0);
    app.seconds(1.2);
    auto* turns = app.object("GM").get<varnolet::player_sc>();
    ASSERT_NE(turns, nullptr);
    const auto waiting = [turns] {
        const auto chance = static_cast<std::size_t>(turns->player_chance());
        const varnolet::MyPlayer* seat = chance < 4 ? turns->Players[chance].get() : nullptr;
        if (seat == nullptr || !seat->state()->person) {
            return Waiting{static_cast<int>(chance)};
        }
        const bool token = turns->phase() == playerHandle::thinking && seat->waiting_touch();
        return Waiting{static_cast<int>(chance), token || turns->phase() == playerHandle::strike,
                       token};
    };
    play_by_demand(app, waiting, [&app] { return app.visible("winpanel"); });
}

} // namespace
