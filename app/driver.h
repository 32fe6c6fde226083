// The headless driver: runs the real game with recording services and plays it from commands on
// standard input, answering with one JSON object per line on standard output.
#pragma once

#include "app/about.h"
#include "game/scene_names.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class HostIteration;
struct Vec2;
namespace headless {
class EventRecorder;
}
} // namespace engine

namespace varnolet::driver {

// The smallest frame step: below it the clock would barely move (and, far enough below, not at
// all), so that `seconds` would run for ever.
inline constexpr double min_frame_step = 1e-6;

struct Options {
    int scene = ludo_scene.index;
    std::optional<std::uint64_t> seed;          // none: from the clock
    std::optional<std::filesystem::path> prefs; // none: the user's preferences file
    double dt = 1.0 / 60;
    int screen_width = 720;
    int screen_height = 1280;
    double ad_latency = 1;
    // The language texts are shown in (--lang): English unless asked, whatever the machine's.
    std::string lang = "en";
    // Lines for the log before the first frame: what went wrong while the host read its
    // configuration, before there was an engine to log to.
    std::vector<std::string> startup_log;
    // --help or --version: answer it and run nothing.
    std::optional<about::Request> about;
    // Registers the scenes to play; empty: the game's two scenes. Tests put small scenes here.
    std::function<void(engine::Engine&)> scenes;
};

// Parses the arguments after the program name (--headless among them). On a bad option returns
// nothing and sets `error` to a one-line message.
std::optional<Options> parse_options(std::span<const std::string_view> arguments,
                                     std::string& error);

// Whether the command line asks for the driver (--headless as an option, not as the value of
// another option).
bool wants_headless(int argc, char** argv);

struct Command {
    enum class Kind {
        frames,
        seconds,
        touch,
        press,
        tap_dice,
        tap_token,
        key,
        focus,
        rand,
        state,
        screenshot,
        quit
    };
    Kind kind = Kind::state;
    long long count = 0; // frames
    double seconds = 0;  // seconds
    double x = 0;        // touch, origin top left, y down
    double y = 0;
    std::string handler; // press; the key's name for key
    bool focused = true; // focus: back (true) or lost
    std::optional<int> argument;
    int seat = 0; // tap token
    int token = 0;
    std::vector<int> values; // rand
    std::string path;        // screenshot
};

// The state object of the game as it stands, but for its events (which only a recording host
// has): what `state` prints.
nlohmann::ordered_json game_state(engine::Engine& engine);

// Reads one input line. Nothing and an empty `error` for a blank line or a # comment; nothing and
// a message in `error` for a line that is not a valid command.
std::optional<Command> parse_command(std::string_view line, std::string& error);

// Why `seconds` is refused at this frame step (it would run more frames than `frames` may), or
// nothing.
std::optional<std::string> seconds_refusal(double seconds, double dt);

// Carries out the driver's commands on a running game: the driver's own, and any other host's
// that offers them (the browser page's). Frames run through the host's iteration at `dt` seconds
// each; the events of the state object are those recorded since the last state. Output lines
// (the state object, error objects) go to `out`. It sets the engine's rejected-value and
// scene-loaded hooks.
class CommandRunner {
public:
    CommandRunner(engine::Engine& engine, engine::HostIteration& host,
                  std::shared_ptr<engine::headless::EventRecorder> recorder, double dt,
                  std::ostream& out);
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    // Carries out one command; false for quit, after which the host should end the session.
    bool execute(const Command& command);
    // Writes an error object.
    void error(std::string_view message);

private:
    void touch_at(engine::Vec2 bottom_left);
    bool press(const Command& command);
    nlohmann::ordered_json state();

    engine::Engine& engine_;
    engine::HostIteration& host_;
    std::shared_ptr<engine::headless::EventRecorder> recorder_;
    double dt_;
    std::ostream& out_;
    std::uint64_t said_ = 0; // sentences said that a state object has reported
};

// Runs the game with these options, reading commands from `in` until its end or quit, writing
// answers to `out`. Returns the exit status.
int run(const Options& options, std::istream& in, std::ostream& out);

// main() for --headless: options from the command line, commands on standard input.
int driver_main(int argc, char** argv);

} // namespace varnolet::driver
