// The window app run as a whole process under a virtual X display, for the window benchmarks:
// launching it, finding its window and where the logical screen sits in it, clicking logical
// points with xdotool, reading its CPU time, and the figures it prints with --stats. A headless
// twin of the same seed follows the same presses to know where each button stands.
#pragma once

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/sdl/letterbox.h"
#include "engine/ui_lookup.h"
#include "scenes/scenes.h"
#include "tests/render/virtual_display.h"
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

// One run of the window app on its own virtual display, with its own data folder.
class WindowSession {
public:
    // False from ok() when Xvfb, xdotool or the app is missing, or no window appeared.
    WindowSession(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {}) {
        if (display_.name().empty() || !render_testing::on_path("xdotool") ||
            !std::filesystem::exists(app_binary())) {
            return;
        }
        home_ = std::filesystem::temp_directory_path() /
                ("varnolet-bench-" + std::to_string(getpid()) + "-" + std::to_string(++runs()));
        std::filesystem::create_directories(home_);
        std::map<std::string, std::string> variables{{"DISPLAY", display_.name()},
                                                     {"XDG_DATA_HOME", home_.string()},
                                                     {"SDL_AUDIODRIVER", "dummy"},
                                                     {"VARNOLET_ADS", "0"}};
        for (const auto& [name, value] : environment) {
            variables[name] = value;
        }
        std::vector<std::string> command{app_binary().string(), "--stats"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        pid_ = render_testing::spawn(command, variables, log_file().string());
        for (int i = 0; i < 100 && pid_ > 0 && window_.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::stringstream(xdotool({"search", "--name", "Varnolet"})) >> window_;
        }
        if (window_.empty()) {
            return;
        }
        const std::string geometry = xdotool({"getwindowgeometry", "--shell", window_});
        box_ = engine::sdl::Letterbox::fit(static_cast<int>(stat_value(geometry, "WIDTH")),
                                           static_cast<int>(stat_value(geometry, "HEIGHT")), 720,
                                           1280);
    }
    ~WindowSession() {
        stop();
        if (!home_.empty()) {
            std::filesystem::remove_all(home_);
        }
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    bool ok() const { return pid_ > 0 && !window_.empty(); }

    // Clicks the logical screen point (origin bottom left) in the window.
    void click(engine::Vec2 logical) {
        const engine::Vec2 at = box_.to_output(logical);
        xdotool({"mousemove", "--window", window_, std::to_string(static_cast<int>(at.x)),
                 std::to_string(static_cast<int>(at.y)), "click", "1"});
    }

    // Presses a key of the window, by xdotool's name ("space").
    void key(const std::string& name) { xdotool({"key", "--window", window_, name}); }

    // The processor time the app has used so far, in seconds.
    double cpu_seconds() const { return process_cpu_seconds(pid_); }

    // The share of one core the app used over the next `seconds` of wall time.
    double cpu_share_over(double seconds) const {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = process_cpu_seconds(pid_);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double cpu_end = process_cpu_seconds(pid_);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        return (cpu_end - cpu_start) / wall.count();
    }

    // Ends the app (as closing its window does) and returns what it printed.
    std::string stop() {
        if (pid_ > 0) {
            render_testing::stop_process(pid_);
        }
        return home_.empty() ? std::string() : read_file(log_file());
    }

private:
    static int& runs() {
        static int count = 0;
        return count;
    }
    std::filesystem::path log_file() const { return home_ / "app.log"; }
    std::string xdotool(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::string output;
        render_testing::run_program(command, {{"DISPLAY", display_.name()}}, &output);
        return output;
    }

    render_testing::VirtualDisplay display_;
    std::filesystem::path home_;
    pid_t pid_ = -1;
    std::string window_;
    engine::sdl::Letterbox box_;
};

} // namespace window_bench
