// The real window under a virtual X display: the app starts, draws the game-choice screen, and
// clicks sent with xdotool take it through the Ludo menus into a four-seat match, whose board is
// then read back from the display. Skipped, saying so, when Xvfb or xdotool is not installed.
// Built only with the desktop backend (VARNOLET_WINDOW).
#if VARNOLET_HAS_WINDOW
#include "engine/accessibility.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/sdl/letterbox.h"
#include "tests/render/render_fixture.h"
#include "tests/render/virtual_display.h"

#include <SDL_image.h>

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

class WindowTest : public RenderTest {
protected:
    void SetUp() override {
        if (!on_path("Xvfb") || !on_path("xdotool") || !on_path("import")) {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed: the window "
                            "test needs a virtual display (apt-get install xvfb xdotool "
                            "imagemagick)";
        }
        virtual_display = std::make_unique<VirtualDisplay>();
        display = virtual_display->name();
        if (display.empty()) {
            GTEST_SKIP() << "no virtual display could be started";
        }
        home = std::filesystem::temp_directory_path() /
               ("varnolet-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
    }

    void TearDown() override {
        stop_process(app);
        virtual_display.reset();
        if (!home.empty()) {
            std::filesystem::remove_all(home);
        }
    }

    std::map<std::string, std::string> x_environment() const { return {{"DISPLAY", display}}; }

    std::string xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::string output;
        run_program(command, x_environment(), &output);
        return output;
    }

    // Clicks the logical screen point (origin bottom left) in the window.
    void click(engine::Vec2 logical) {
        const engine::Vec2 at = box.to_output(logical);
        xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(at.x)),
                 std::to_string(static_cast<int>(at.y)), "click", "1"});
    }

    // The same button in the headless twin, once its screen has settled, clicked in the window.
    void press_both(std::string_view handler, std::optional<int> argument = std::nullopt) {
        const std::optional<engine::Vec2> centre = button_centre(handler, argument);
        ASSERT_TRUE(centre) << handler;
        click(*centre);
        press(handler, argument);
        std::this_thread::sleep_for(1200ms);
    }

    // Whether `holds` (which reads the display afresh) comes true within `patience`: the app
    // draws in its own time, later on a loaded machine. It returns as soon as it does.
    template <class Check> static bool eventually(Check holds, std::chrono::milliseconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (!holds()) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }
    template <class Check> static bool eventually(Check holds) {
        return eventually(std::move(holds), 20000ms);
    }

    // The display's pixels, read with ImageMagick's import.
    SDL_Surface* capture() {
        const std::string file = (home / "display.png").string();
        if (run_program({"import", "-window", "root", file}, x_environment()) != 0) {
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

    static Rgb at(SDL_Surface* surface, engine::Vec2 point) {
        const int x = std::clamp(static_cast<int>(point.x), 0, surface->w - 1);
        const int y = std::clamp(static_cast<int>(point.y), 0, surface->h - 1);
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }

    // Starts the app, waits until it says its first frame is up, and finds its window and where
    // the logical screen sits in it.
    void launch() {
        ReadyPipe ready;
        app = spawn({VARNOLET_BINARY, "--seed", "5"},
                    {{"DISPLAY", display},
                     {"XDG_DATA_HOME", home.string()},
                     {"SDL_AUDIODRIVER", "dummy"},
                     {"VARNOLET_ADS", "0"},
                     {"VARNOLET_READY_FD", std::to_string(ready.write_end())}},
                    (home / "app.log").string());
        ASSERT_GT(app, 0);
        ASSERT_EQ(ready.wait(), "ready") << "the app ended before its first frame";
        std::stringstream found(xdotool({"search", "--name", "Varnolet"}));
        found >> window;
        ASSERT_FALSE(window.empty()) << "no window is named Varnolet";
        std::stringstream geometry(xdotool({"getwindowgeometry", "--shell", window}));
        std::map<std::string, int> values;
        for (std::string line; std::getline(geometry, line);) {
            const auto equals = line.find('=');
            if (equals != std::string::npos) {
                values[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
            }
        }
        ASSERT_GT(values["WIDTH"], 0);
        window_x = values["X"];
        window_y = values["Y"];
        box = engine::sdl::Letterbox::fit(values["WIDTH"], values["HEIGHT"], 720, 1280);
    }

    std::unique_ptr<VirtualDisplay> virtual_display;
    std::string display;
    pid_t app = -1;
    std::filesystem::path home;
    std::string window;
    int window_x = 0;
    int window_y = 0;
    engine::sdl::Letterbox box;
};

TEST_F(WindowTest, ClicksThroughTheMenusIntoAFourSeatLudoMatch) {
    launch();
    ASSERT_FALSE(window.empty());
    // The headless twin follows the same clicks, to know where each button stands.
    load(0);
    game.seconds(1.5);
    std::this_thread::sleep_for(1500ms);
    press_both("PlayClick");
    press_both("playWithAI");
    press_both("onPlayerNo", 4);
    press_both("onSelectColor", 0);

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
            const engine::Vec2 output = box.to_output(logical);
            const Rgb colour = at(surface, {output.x + static_cast<float>(window_x),
                                            output.y + static_cast<float>(window_y)});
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
    EXPECT_EQ(stop_process(app), 0);
}

TEST_F(WindowTest, TheExitConfirmationEndsTheApp) {
    launch();
    ASSERT_FALSE(window.empty());
    load(0);
    game.seconds(1.5);
    std::this_thread::sleep_for(1500ms);
    press_both("OnBackClick");
    press_both("Exit_yes");
    int status = -1;
    ASSERT_TRUE(ended_within(app, &status) && WIFEXITED(status)) << "the app is still running";
    app = -1;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The game's own log line reaches standard error.
    std::ifstream log(home / "app.log");
    const std::string output(std::istreambuf_iterator<char>(log), {});
    EXPECT_NE(output.find("exit"), std::string::npos) << output;
}

// The game-choice screen stands still once its screens have slid in: the window stops drawing and
// sleeps until input, and a run given a number of frames still ends once they would have taken at
// the display's rate, having run fewer of them.
TEST_F(WindowTest, AStillScreenStopsTheFramesAndAFrameCountStillEndsTheRun) {
    constexpr int budget = 180; // three seconds at the display's rate
    app = spawn({VARNOLET_BINARY, "--seed", "5", "--frames", std::to_string(budget), "--stats"},
                {{"DISPLAY", display},
                 {"XDG_DATA_HOME", home.string()},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"VARNOLET_ADS", "0"}},
                (home / "app.log").string());
    ASSERT_GT(app, 0);
    int status = -1;
    ASSERT_TRUE(ended_within(app, &status) && WIFEXITED(status)) << "the app is still running";
    app = -1;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream log(home / "app.log");
    const std::string output(std::istreambuf_iterator<char>(log), {});
    const auto figure = [&](const std::string& key) {
        const std::size_t at = output.find(" " + key + "=");
        return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + key.size() + 2);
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
    launch();
    ASSERT_FALSE(window.empty());
    load(0);
    game.seconds(1.5);
    std::this_thread::sleep_for(1500ms);
    const std::optional<engine::Vec2> play = button_centre("PlayClick");
    ASSERT_TRUE(play);
    const auto play_button = [&] {
        SDL_Surface* surface = capture();
        EXPECT_NE(surface, nullptr) << "could not read the display";
        if (surface == nullptr) {
            return Rgb{};
        }
        const engine::Vec2 output = box.to_output({play->x - 150, play->y});
        const Rgb colour = at(surface, {output.x + static_cast<float>(window_x),
                                        output.y + static_cast<float>(window_y)});
        SDL_FreeSurface(surface);
        return colour;
    };
    const auto key = [&](const char* name) {
        xdotool({"key", "--window", window, name});
        std::this_thread::sleep_for(800ms);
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

    press_both("PlayClick");
    press_both("playWithAI");
    press_both("onPlayerNo", 2);
    press_both("onSelectColor", 0);
    std::this_thread::sleep_for(1000ms);
    SDL_Surface* resting = capture();
    ASSERT_NE(resting, nullptr);
    key("space");
    // The dice stands at its seat's place; some of its pixels change once it spins.
    const engine::Vec2 dice = engine::world_to_screen(game.engine, {-3.0F, 15.0F, 0});
    const auto spinning = [&] {
        SDL_Surface* now = capture();
        if (now == nullptr) {
            return false;
        }
        int changed = 0;
        for (int dy = -30; dy <= 30; dy += 10) {
            for (int dx = -30; dx <= 30; dx += 10) {
                const engine::Vec2 output = box.to_output(
                    {dice.x + static_cast<float>(dx), dice.y + static_cast<float>(dy)});
                const engine::Vec2 point{output.x + static_cast<float>(window_x),
                                         output.y + static_cast<float>(window_y)};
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
    EXPECT_EQ(stop_process(app), 0);
}

// A keyboard alone: Tab and the arrows bring the focus ring to the play button, Enter presses
// what it rests on through the menus into a match, where the ring comes to the person's dice;
// Enter rolls, and the ring comes back to the dice once the turn has been played (a six's roll
// again, or the next round, with any token offered on the way picked with Enter).
TEST_F(WindowTest, TheKeyboardAloneStartsAMatchAndPlaysATurnWithAVisibleFocusRing) {
    launch();
    ASSERT_FALSE(window.empty());
    load(0);
    game.seconds(1.5);
    std::this_thread::sleep_for(1500ms);
    const auto key = [&](const char* name, std::chrono::milliseconds pause) {
        xdotool({"key", "--window", window, name});
        std::this_thread::sleep_for(pause);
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
        const engine::Vec2 output =
            box.to_output({control.centre().x, control.max_corner.y + 8.5F});
        const Rgb colour = at(surface, {output.x + static_cast<float>(window_x),
                                        output.y + static_cast<float>(window_y)});
        SDL_FreeSurface(surface);
        return colour.r > 200 && colour.g > 160 && colour.b < 120;
    };
    const auto twin_focus = [&] {
        return game.engine.accessibility().focused_control(game.engine);
    };

    key("Tab", 300ms);
    key("Down", 600ms);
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
        key("Return", 1500ms);
        twin_key("return", 1.5);
    }
    std::this_thread::sleep_for(1000ms);
    game.seconds(1.0);
    const std::optional<engine::Control> dice = twin_focus();
    ASSERT_TRUE(dice);
    ASSERT_EQ(dice->name, "Roll the dice");
    ASSERT_TRUE(eventually([&] { return ring_above(*dice); }))
        << "the ring did not come to the person's dice";

    key("Return", 500ms);
    EXPECT_FALSE(ring_above(*dice)) << "the dice spins: nothing to press";
    bool back = false;
    for (int wait = 0; wait < 30 && !back; ++wait) {
        std::this_thread::sleep_for(700ms);
        back = ring_above(*dice);
        if (!back) {
            key("Return", 300ms); // an offered token, if the roll offered one
        }
    }
    EXPECT_TRUE(back) << "the turn was not played through to the next roll";
    const int status = stop_process(app);
    std::ifstream log(home / "app.log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << said;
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
