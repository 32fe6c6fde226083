// The real window under a virtual X display, played as a player plays it, with clicks and keys
// sent by xdotool and the display's pixels read back: the menus into a Ludo match, the exit
// confirmation, Escape and Space, a still screen that stops the frames; whole matches of both
// games with the keyboard alone, each turn moving on by itself up to the next time a person is
// asked; a full-screen ad that holds every key; rate and share, which hold a match only while
// the player is away. The app's idle report (each time the game comes to wait for a player) says
// when to act, so no test waits on a guess. Skipped, saying so, when Xvfb, xdotool or ImageMagick
// is not installed. Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "engine/accessibility.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "tests/render/app_window.h"
#include "tests/render/render_fixture.h"
#include "tests/render/virtual_display.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace render_testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// How long the window may take to come to wait for a player again: far more than a screen's
// slide or a whole round of the computers' turns takes, even on a loaded machine.
constexpr auto patience = 60s;

bool shows(const json& report, const std::string& name) {
    const json& visible = report["visible"];
    return std::find(visible.begin(), visible.end(), name) != visible.end();
}

class WindowTest : public RenderTest {
protected:
    void SetUp() override {
        if (!on_path("Xvfb") || !on_path("xdotool") || !on_path("import")) {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed: the window "
                            "test needs a virtual display (apt-get install xvfb xdotool "
                            "imagemagick)";
        }
    }

    // Starts the app on a display of its own, and its headless twin (which knows where each
    // button stands) in the same scene, and waits for the first screen to stand still.
    void launch(int scene, std::vector<std::string> more = {},
                const std::map<std::string, std::string>& environment = {}) {
        std::vector<std::string> arguments{"--seed", "5", "--scene", std::to_string(scene)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        app = std::make_unique<AppWindow>(VARNOLET_BINARY, arguments, environment);
        if (app->display().empty()) {
            GTEST_SKIP() << "no virtual display could be started";
        }
        ASSERT_TRUE(app->ok()) << "no window appeared\n" << app->output();
        load(scene);
        game.seconds(1.5);
        ASSERT_TRUE(app->next_still_report(patience)) << "the first screen never stood still";
    }

    enum class Then { stands_still, waits };
    // Clicks the button in the window and presses it in the twin, then waits until the window
    // comes to wait for a player (and, unless the screen has something that pulses, until it
    // stands still); that report.
    json press_both(std::string_view handler, std::optional<int> argument = std::nullopt,
                    Then then = Then::stands_still) {
        const std::optional<engine::Vec2> centre = button_centre(handler, argument);
        EXPECT_TRUE(centre) << "no active button for " << handler;
        if (!centre) {
            return {};
        }
        app->click(*centre);
        press(handler, argument);
        const std::optional<json> report = then == Then::stands_still
                                               ? app->next_still_report(patience)
                                               : app->next_report(patience);
        EXPECT_TRUE(report) << "the window did not settle after " << handler;
        return report.value_or(json{});
    }

    // Through the menus into a match of persons (`with_ai` false) or against the computer; the
    // report of its first wait for a player (a Ludo match's lit avatar pulses for ever, so its
    // screen never stands still: `last` waits).
    json set_up_match(bool with_ai, int players, int colour, Then last = Then::stands_still) {
        press_both("PlayClick");
        press_both(with_ai ? "playWithAI" : "playOffline");
        press_both("onPlayerNo", players);
        return press_both("onSelectColor", colour, last);
    }

    // Whether `holds` (which reads the display afresh) comes true within `within`: the app
    // draws in its own time, later on a loaded machine. It returns as soon as it does.
    template <class Check>
    static bool eventually(Check holds, std::chrono::milliseconds within = 20000ms) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (!holds()) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    // The display's pixels, read with ImageMagick's import.
    SDL_Surface* capture() {
        const std::string file = (app->home() / "display.png").string();
        if (run_program({"import", "-window", "root", file}, {{"DISPLAY", app->display()}}) != 0) {
            return nullptr;
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) {
            return nullptr;
        }
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return converted;
    }
    // The colour of the logical point on the captured display.
    Rgb at(SDL_Surface* surface, engine::Vec2 logical) const {
        const engine::Vec2 point = app->on_display(logical);
        const int x = std::clamp(static_cast<int>(point.x), 0, surface->w - 1);
        const int y = std::clamp(static_cast<int>(point.y), 0, surface->h - 1);
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }

    // Plays the match in the window to its win panel with keys alone, acting each time the game
    // comes to wait for a player: Space when a person is to roll, 1 to 4 in turn when a person is
    // to pick a token. Fails at once when the game waits for input while no person is asked
    // (the turn stands still), and when it does not come to wait again within the patience (the
    // window missed what it was waiting for).
    void play_to_the_win(json report) {
        json answered; // the match as it stood when the last key was sent
        int digit = 0;
        for (int inputs = 0; inputs < 5000; ++inputs) {
            if (shows(report, "winpanel")) {
                return;
            }
            const json& match = report["match"];
            ASSERT_TRUE(match.is_object()) << report;
            const int seat = match["playerChance"];
            const std::string phase = match["playerProgress"];
            const bool person = match["seats"][seat]["isPlayer"];
            ASSERT_TRUE(person && (phase == "strike" || phase == "thinking"))
                << "the window waits for input while seat " << seat << " is in phase " << phase
                << ", asking no person for anything: " << report;
            if (phase == "strike") {
                // A second report of the same moment (its picture stood still since) asks nothing
                // new.
                if (match != answered) {
                    app->key("space");
                }
                digit = 0;
            } else {
                // A number that is not offered leaves the choice open: the next one.
                digit = match == answered ? digit + 1 : 1;
                ASSERT_LE(digit, 4) << "none of the keys 1 to 4 picked a token: " << report;
                app->key(std::to_string(digit));
            }
            answered = match;
            const std::optional<json> next = app->next_report(patience);
            ASSERT_TRUE(next) << "the match did not come to ask a person again within "
                              << patience.count()
                              << " s without further input; the last: " << report;
            report = *next;
        }
        FAIL() << "no seat won";
    }

    std::unique_ptr<AppWindow> app;
};

TEST_F(WindowTest, ClicksThroughTheMenusIntoAFourSeatLudoMatch) {
    launch(0);
    set_up_match(true, 4, 0, Then::waits);
    const engine::Vec2 yards[4] = {{-7.2F, 8.2F}, {7.2F, 8.2F}, {7.2F, -6.2F}, {-7.2F, -6.2F}};
    std::string read;
    const auto yards_shown = [&] {
        SDL_Surface* surface = capture();
        if (surface == nullptr) {
            read = "could not read the display";
            return false;
        }
        read.clear();
        for (int seat = 0; seat < 4; ++seat) {
            const engine::Vec2 logical =
                engine::world_to_screen(game.engine, {yards[seat].x - 4.2F, yards[seat].y, 0});
            const Rgb colour = at(surface, logical);
            if (!near(colour, seat_rgb(seat), 60)) {
                read += "seat " + std::to_string(seat) + " yard reads " + std::to_string(colour.r) +
                        "," + std::to_string(colour.g) + "," + std::to_string(colour.b) + "; ";
            }
        }
        SDL_FreeSurface(surface);
        return read.empty();
    };
    EXPECT_TRUE(eventually(yards_shown)) << read;

    // The window closes cleanly when asked to.
    EXPECT_EQ(app->stop(), 0) << app->output();
}

// OpenGL on a virtual display always draws on the processor (the display has no graphics
// device), at many times the software renderer's cost: asked for, it gives way to the software
// renderer, which says so once and draws the game as always.
TEST_F(WindowTest, OpenGlThatWouldDrawOnTheProcessorGivesWayToTheSoftwareRenderer) {
    launch(0, {}, {{"SDL_RENDER_DRIVER", "opengl"}});
    const std::string output = app->output();
    EXPECT_NE(output.find("using the software renderer"), std::string::npos) << output;
    const std::optional<engine::Vec2> play = button_centre("PlayClick");
    ASSERT_TRUE(play);
    SDL_Surface* surface = capture();
    ASSERT_NE(surface, nullptr) << "could not read the display";
    const Rgb colour = at(surface, {play->x - 150, play->y});
    SDL_FreeSurface(surface);
    EXPECT_GT(colour.r, 180) << "the play button is orange";
    EXPECT_EQ(app->stop(), 0) << app->output();
}

TEST_F(WindowTest, TheExitConfirmationEndsTheApp) {
    launch(0);
    press_both("OnBackClick");
    const std::optional<engine::Vec2> yes = button_centre("Exit_yes");
    ASSERT_TRUE(yes);
    app->click(*yes);
    int status = -1;
    ASSERT_TRUE(ended_within(app->pid(), &status) && WIFEXITED(status))
        << "the app is still running";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The game's own log line reaches standard error.
    const std::string output = app->output();
    EXPECT_NE(output.find("exit"), std::string::npos) << output;
}

// The game-choice screen stands still once its screens have slid in: the window stops drawing and
// sleeps until input, and a run given a number of frames still ends once they would have taken at
// the display's rate, having run fewer of them.
TEST_F(WindowTest, AStillScreenStopsTheFramesAndAFrameCountStillEndsTheRun) {
    const VirtualDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "no virtual display could be started";
    }
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("varnolet-still-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    constexpr int budget = 180; // three seconds at the display's rate
    pid_t still =
        spawn({VARNOLET_BINARY, "--seed", "5", "--frames", std::to_string(budget), "--stats"},
              {{"DISPLAY", display.name()},
               {"XDG_DATA_HOME", home.string()},
               {"SDL_AUDIODRIVER", "dummy"},
               {"VARNOLET_ADS", "0"}},
              (home / "app.log").string());
    ASSERT_GT(still, 0);
    int status = -1;
    ASSERT_TRUE(ended_within(still, &status) && WIFEXITED(status)) << "the app is still running";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(home / "app.log");
    const std::string output(std::istreambuf_iterator<char>(log), {});
    std::filesystem::remove_all(home);
    const auto figure = [&](const std::string& key) {
        const std::size_t found = output.find(" " + key + "=");
        return found == std::string::npos ? -1
                                          : std::atoll(output.c_str() + found + key.size() + 2);
    };
    const long long frames = figure("frames");
    ASSERT_GT(frames, 0) << output;
    EXPECT_LT(frames, budget) << output;
    EXPECT_LE(figure("changed_frames"), frames) << output;
}

// Keys reach the game through the window: Escape opens the exit confirmation on the game choice
// and answers it no, Space rolls the person's dice in a match. Read back from the display: the
// play button dims behind the confirmation, and the dice leaves its resting face.
TEST_F(WindowTest, EscapeAnswersTheExitConfirmationAndSpaceRolls) {
    launch(0);
    const std::optional<engine::Vec2> play = button_centre("PlayClick");
    ASSERT_TRUE(play);
    const auto play_button = [&] {
        SDL_Surface* surface = capture();
        EXPECT_NE(surface, nullptr) << "could not read the display";
        if (surface == nullptr) {
            return Rgb{};
        }
        const Rgb colour = at(surface, {play->x - 150, play->y});
        SDL_FreeSurface(surface);
        return colour;
    };
    const auto key = [&](const char* name) {
        app->key(name);
        EXPECT_TRUE(app->next_still_report(patience)) << name;
    };
    Rgb before{};
    EXPECT_TRUE(eventually([&] {
        before = play_button();
        return before.r > 180;
    })) << "the play button is orange";
    key("Escape");
    EXPECT_TRUE(eventually([&] { return play_button().r < before.r / 2; }))
        << "the exit confirmation shades the play button";
    key("Escape");
    EXPECT_TRUE(eventually([&] { return play_button().r > 180; }))
        << "Escape answered no: the confirmation is gone";

    set_up_match(true, 2, 0, Then::waits);
    SDL_Surface* resting = capture();
    ASSERT_NE(resting, nullptr);
    app->key("space");
    // The dice stands at its seat's place; some of its pixels change once it spins (for 1.3 s).
    const engine::Vec2 dice = engine::world_to_screen(game.engine, {-3.0F, 15.0F, 0});
    const auto spinning = [&] {
        SDL_Surface* now = capture();
        if (now == nullptr) {
            return false;
        }
        int changed = 0;
        for (int dy = -30; dy <= 30; dy += 10) {
            for (int dx = -30; dx <= 30; dx += 10) {
                const engine::Vec2 point{dice.x + static_cast<float>(dx),
                                         dice.y + static_cast<float>(dy)};
                const Rgb a = at(resting, point);
                const Rgb b = at(now, point);
                changed +=
                    std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
            }
        }
        SDL_FreeSurface(now);
        return changed > 3;
    };
    EXPECT_TRUE(eventually(spinning)) << "Space did not set the dice spinning";
    SDL_FreeSurface(resting);
    EXPECT_EQ(app->stop(), 0);
}

// Sixteen of the game's frames in each of the window's: the matches play as they do, in a
// fraction of the time.
TEST_F(WindowTest, TwoPersonsPlaySnakesAndLaddersToTheWinWithSpaceAlone) {
    launch(1, {"--pace", "16"});
    play_to_the_win(set_up_match(false, 2, 0));
}

TEST_F(WindowTest, APersonPlaysLudoAgainstThreeComputersToTheWinWithSpaceAndDigits) {
    launch(0, {"--pace", "16"});
    play_to_the_win(set_up_match(true, 4, 0, Then::waits));
}

// The interstitial a match start shows covers the board and takes every key: Space rolls nothing
// behind it, Escape closes it, and then Space rolls.
TEST_F(WindowTest, AFullScreenAdHoldsEveryKeyUntilEscapeClosesIt) {
    // Ads on: the stand-in's interstitial loads 2 s after the start, long before the match.
    launch(1, {"--pace", "4"}, {{"VARNOLET_ADS", "1"}});
    const json first = set_up_match(false, 2, 0);
    ASSERT_TRUE(first["match"].is_object());
    SDL_Surface* surface = capture();
    ASSERT_NE(surface, nullptr);
    // The ad's shade over the board, where the board's squares are light.
    const Rgb covered = at(surface, {360, 640});
    SDL_FreeSurface(surface);
    ASSERT_TRUE(covered.r < 70 && covered.g < 70 && covered.b < 90)
        << "no ad covers the board: " << covered.r << "," << covered.g << "," << covered.b;
    app->key("space");
    // A roll would have moved on within a second of the game's time: here it has ten.
    EXPECT_FALSE(app->next_report(2500ms)) << "the game heard a key behind the ad";
    app->key("Escape");
    const std::optional<json> closed = app->next_still_report(patience);
    ASSERT_TRUE(closed);
    EXPECT_EQ((*closed)["match"], first["match"]) << "the match moved behind the ad";
    app->key("space");
    const std::optional<json> rolled = app->next_report(patience);
    ASSERT_TRUE(rolled);
    EXPECT_NE((*rolled)["match"]["playerChance"], first["match"]["playerChance"])
        << "Space rolled nothing once the ad was closed";
}

// Rate in a match, with a stand-in for the system's launcher: one that gives up (a browser that
// refuses to start) leaves the player in the game, which goes on at once; one that starts a
// browser sends the player out, and the match is held until they are back (their next key).
// Share copies its text on the desktop and holds nothing.
TEST_F(WindowTest, RateHoldsTheMatchOnlyWhileABrowserHasThePlayerAndShareNever) {
    const std::filesystem::path tools =
        std::filesystem::temp_directory_path() / ("varnolet-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(tools);
    const std::filesystem::path opener = tools / "xdg-open";
    const auto launcher = [&](int status) {
        std::ofstream(opener) << "#!/bin/sh\nexit " << status << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    };
    launcher(4);
    const char* path = std::getenv("PATH");
    launch(1, {"--pace", "4"}, {{"PATH", tools.string() + ":" + (path != nullptr ? path : "")}});
    json report = set_up_match(false, 2, 0);
    const auto outward = [&](const char* handler) {
        const std::optional<engine::Vec2> button = button_centre(handler);
        EXPECT_TRUE(button) << handler;
        if (button) {
            app->click(*button);
        }
        const std::optional<json> next = app->next_still_report(patience);
        EXPECT_TRUE(next) << handler;
        return next.value_or(json{});
    };
    const auto roll = [&] {
        const json before = report["match"];
        app->key("space");
        const std::optional<json> next = app->next_report(patience);
        ASSERT_TRUE(next);
        EXPECT_NE((*next)["match"]["playerChance"], before["playerChance"]) << "no roll";
        report = *next;
    };

    // The launcher gives up: no browser, no hold.
    EXPECT_EQ(outward("OnRateButtonClick")["timeScale"], 1);
    roll();
    // The copied share never leaves the game either.
    EXPECT_EQ(outward("OnShareClick")["timeScale"], 1);
    roll();
    // A browser starts: the match is held while it has the player, and goes on with the key that
    // brings them back.
    launcher(0);
    EXPECT_EQ(outward("OnRateButtonClick")["timeScale"], 0);
    roll();
    EXPECT_EQ(report["timeScale"], 1);
    std::filesystem::remove_all(tools);
}

// A keyboard alone: Tab and the arrows bring the focus ring to the play button, Enter presses
// what it rests on through the menus into a match, where the ring comes to the person's dice;
// Enter rolls, and the ring comes back to the dice once the turn has been played (a six's roll
// again, or the next round, with any token offered on the way picked with Enter).
TEST_F(WindowTest, TheKeyboardAloneStartsAMatchAndPlaysATurnWithAVisibleFocusRing) {
    launch(0);
    // A key on a menu screen, and the screen standing still after it.
    const auto key = [&](const char* name) {
        app->key(name);
        EXPECT_TRUE(app->next_still_report(patience)) << "nothing stood still after " << name;
    };
    // The same keys in the headless twin tell where the ring stands.
    const auto twin_key = [&](const char* name, double seconds) {
        game.engine.press_key(name);
        game.frames(1);
        game.seconds(seconds);
    };
    // Whether the display shows the ring's light band above the twin's focused control.
    const auto ring_above = [&](const engine::Control& control) {
        SDL_Surface* surface = capture();
        EXPECT_NE(surface, nullptr) << "could not read the display";
        if (surface == nullptr) {
            return false;
        }
        // The light band lies 6 to 11 logical pixels outside the control.
        const Rgb colour = at(surface, {control.centre().x, control.max_corner.y + 8.5F});
        SDL_FreeSurface(surface);
        return colour.r > 200 && colour.g > 160 && colour.b < 120;
    };
    const auto twin_focus = [&] {
        return game.engine.accessibility().focused_control(game.engine);
    };

    key("Tab");
    key("Down");
    twin_key("tab", 0.3);
    twin_key("down", 0.3);
    const std::optional<engine::Control> play = twin_focus();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->name, "PLAY");
    EXPECT_TRUE(eventually([&] { return ring_above(*play); }))
        << "no focus ring around the play button";

    // Enter on play, then on the buttons the focus comes to by itself: the computer, two
    // players, the first colour.
    for (int press = 0; press < 4; ++press) {
        if (press < 3) {
            key("Return");
        } else {
            // Into the match, whose pulsing avatar keeps the picture from ever standing still:
            // until the game asks the person to roll.
            app->key("Return");
            std::optional<json> report;
            do {
                report = app->next_report(patience);
                ASSERT_TRUE(report) << "the match did not come to ask the person to roll";
            } while (!(*report)["match"].is_object() ||
                     (*report)["match"]["playerProgress"] != "strike");
        }
        twin_key("return", 1.5);
    }
    game.seconds(1.0);
    const std::optional<engine::Control> dice = twin_focus();
    ASSERT_TRUE(dice);
    ASSERT_EQ(dice->name, "Roll the dice");
    ASSERT_TRUE(eventually([&] { return ring_above(*dice); }))
        << "the ring did not come to the person's dice";

    app->key("Return");
    std::this_thread::sleep_for(300ms); // within the dice's spin
    EXPECT_FALSE(ring_above(*dice)) << "the dice spins: nothing to press";
    // Each time the game asks the person: Enter on an offered token, until the dice is theirs
    // again.
    bool back = false;
    for (int press = 0; press < 30 && !back; ++press) {
        const std::optional<json> report = app->next_report(patience);
        ASSERT_TRUE(report) << "the turn stood still";
        if ((*report)["match"]["playerProgress"] == "thinking") {
            app->key("Return");
        } else if ((*report)["match"]["playerChance"] == 0) {
            back = eventually([&] { return ring_above(*dice); }, 5000ms);
        }
    }
    EXPECT_TRUE(back) << "the turn was not played through to the next roll";
    EXPECT_EQ(app->stop(), 0) << app->output();
}

// Without a reachable display the app says so in one line and ends with status 1; this needs
// no display server, so it always runs.
TEST(NoDisplayTest, SaysSoInOneLineAndExitsWithOne) {
    int unused = 250;
    while (unused < 400 && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused))) {
        ++unused;
    }
    for (const std::map<std::string, std::string>& environment :
         {std::map<std::string, std::string>{{"DISPLAY", ":" + std::to_string(unused)},
                                             {"WAYLAND_DISPLAY", ""},
                                             {"SDL_VIDEODRIVER", ""}},
          std::map<std::string, std::string>{
              {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}}) {
        std::string output;
        // One frame at most, should a display turn up after all.
        EXPECT_EQ(run_program({VARNOLET_BINARY, "--frames", "1"}, environment, &output), 1);
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_NE(output.find("no display"), std::string::npos) << output;
    }
}

} // namespace
} // namespace render_testing

#endif
