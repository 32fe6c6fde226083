// The window app run as a whole process under a virtual X display, for the window benchmarks
// (tests/render/app_window.h): its CPU time and the figures it prints with --stats. A headless
// twin of the same seed follows the same presses to know where each button stands.
#pragma once

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sdl/letterbox.h"
#include "engine/ui_lookup.h"
#include "scenes/scenes.h"
#include "tests/render/app_window.h"
#include "tests/support/headless_engine.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace window_bench {

inline std::filesystem::path app_binary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "varnolet";
}

inline long long stat_value(const std::string& text, const std::string& key) {
    const std::regex pattern(key + "=([0-9]+)");
    std::smatch match;
    return std::regex_search(text, match, pattern) ? std::stoll(match[1]) : -1;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Seconds of CPU the process has used so far, all its threads (those that ended included); the
// kernel counts it in clock ticks, 10 ms each. Negative once the process is gone.
inline double process_cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::size_t after_name = text.rfind(')');
    if (after_name == std::string::npos) {
        return -1;
    }
    std::stringstream fields(text.substr(after_name + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // Fields from the third on: state is the first here; utime and stime are the 12th and 13th.
    for (int index = 0; index < 13 && fields >> field; ++index) {
        if (index == 11) {
            user = std::stoll(field);
        } else if (index == 12) {
            system = std::stoll(field);
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The centre of the topmost active button bound to the handler (and argument).
inline std::optional<engine::Vec2> button_centre(engine::Engine& engine, std::string_view handler,
                                                 std::optional<int> argument = std::nullopt) {
    const engine::SceneObject* button = engine::bound_button(engine, handler, argument);
    return button != nullptr ? engine::ui_centre(*button) : std::nullopt;
}

struct MenuStep {
    const char* handler;
    std::optional<int> argument;
};
// Game choice, against the computer, four players, yellow first: the person plays yellow and
// moves first, the three others are the computer.
inline constexpr MenuStep four_seat_match[] = {{"PlayClick", std::nullopt},
                                               {"playWithAI", std::nullopt},
                                               {"onPlayerNo", 4},
                                               {"onSelectColor", 0}};
inline constexpr MenuStep two_person_match[] = {{"PlayClick", std::nullopt},
                                                {"playOffline", std::nullopt},
                                                {"onPlayerNo", 2},
                                                {"onSelectColor", 0}};

// Takes the headless twin through the menus of scene `scene` into a match (a four-seat one
// against the computer unless `steps` say otherwise); `on_press` is told each button's centre
// just before the twin presses it, and should leave the window time to follow.
inline bool set_up_match(testing_support::HeadlessEngine& twin, int scene,
                         const std::function<void(engine::Vec2)>& on_press = {},
                         std::span<const MenuStep> steps = four_seat_match) {
    varnolet::register_scenes(twin.engine);
    twin.engine.load_scene(scene);
    twin.seconds(1.5);
    for (const MenuStep& step : steps) {
        const std::optional<engine::Vec2> centre =
            button_centre(twin.engine, step.handler, step.argument);
        if (!centre) {
            return false;
        }
        if (on_press) {
            on_press(*centre);
        }
        twin.touch(*centre);
        twin.seconds(1.2);
    }
    twin.seconds(1);
    return true;
}

// One run of the window app on its own virtual display, with its own data folder, and what it
// printed with --stats when it ends.
class WindowSession {
public:
    // False from ok() when Xvfb, xdotool or the app is missing, or no window appeared.
    WindowSession(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {})
        : app_(app_binary().string(), with_stats(arguments), environment) {}

    bool ok() const { return app_.ok(); }
    void click(engine::Vec2 logical) { app_.click(logical); }
    void key(const std::string& name) { app_.key(name); }

    // The processor time the app has used so far, in seconds.
    double cpu_seconds() const { return process_cpu_seconds(app_.pid()); }

    // The share of one core the app used over the next `seconds` of wall time.
    double cpu_share_over(double seconds) const {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = cpu_seconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double cpu_end = cpu_seconds();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        return (cpu_end - cpu_start) / wall.count();
    }

    // Ends the app (as closing its window does) and returns what it printed.
    std::string stop() {
        app_.stop();
        return app_.output();
    }

private:
    static std::vector<std::string> with_stats(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--stats");
        return arguments;
    }

    render_testing::AppWindow app_;
};

} // namespace window_bench
