// The window app run as a whole process under a virtual X display of its own, for the window
// tests and benchmarks: launching it with its own data folder, finding its window and where the
// logical screen sits in it, clicking logical points and pressing keys with xdotool, and reading
// its idle report (--idle-report: a line with the game's state each time it comes to wait for a
// player), so that a test acts when the game asks and sees at once a turn that stands still.
#pragma once

#include "engine/math.h"
#include "engine/sdl/letterbox.h"
#include "tests/render/virtual_display.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace render_testing {

class AppWindow {
public:
    // Starts `binary` with the arguments (and --idle-report) and these environment variables
    // over the defaults (its own display and data folder, no sound device, no ad stand-in). Not
    // ok() when Xvfb or xdotool is missing or no window appeared.
    AppWindow(const std::string& binary, std::vector<std::string> arguments,
              const std::map<std::string, std::string>& environment = {}) {
        if (display_.name().empty() || !on_path("xdotool") || !std::filesystem::exists(binary)) {
            return;
        }
        home_ = std::filesystem::temp_directory_path() /
                ("varnolet-window-" + std::to_string(getpid()) + "-" + std::to_string(++runs()));
        std::filesystem::create_directories(home_);
        std::map<std::string, std::string> variables{{"DISPLAY", display_.name()},
                                                     {"XDG_DATA_HOME", home_.string()},
                                                     {"SDL_AUDIODRIVER", "dummy"},
                                                     {"VARNOLET_ADS", "0"}};
        for (const auto& [name, value] : environment) {
            variables[name] = value;
        }
        arguments.insert(arguments.begin(), {binary, "--idle-report", report_file().string()});
        // The app says on this pipe when its first frame is up.
        ReadyPipe ready;
        variables["VARNOLET_READY_FD"] = std::to_string(ready.write_end());
        pid_ = spawn(arguments, variables, log_file().string());
        if (pid_ <= 0 || ready.wait() != "ready") {
            return;
        }
        // The window is there by then; a loaded machine may take a moment to list it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && window_.empty() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::stringstream(xdotool({"search", "--name", "Varnolet"})) >> window_;
        }
        if (window_.empty()) {
            return;
        }
        std::map<std::string, int> values;
        std::stringstream geometry(xdotool({"getwindowgeometry", "--shell", window_}));
        for (std::string line; std::getline(geometry, line);) {
            if (const auto equals = line.find('='); equals != std::string::npos) {
                values[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
            }
        }
        x_ = values["X"];
        y_ = values["Y"];
        box_ = engine::sdl::Letterbox::fit(values["WIDTH"], values["HEIGHT"], 720, 1280);
    }
    ~AppWindow() {
        stop();
        if (!home_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(home_, error);
        }
    }
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    bool ok() const { return pid_ > 0 && !window_.empty(); }
    pid_t pid() const { return pid_; }
    const std::string& display() const { return display_.name(); }
    const std::filesystem::path& home() const { return home_; }
    // Where the logical screen sits in the window, and the window on the display.
    const engine::sdl::Letterbox& box() const { return box_; }
    engine::Vec2 on_display(engine::Vec2 logical) const {
        const engine::Vec2 at = box_.to_output(logical);
        return {at.x + static_cast<float>(x_), at.y + static_cast<float>(y_)};
    }

    // Clicks the logical screen point (origin bottom left) in the window.
    void click(engine::Vec2 logical) {
        const engine::Vec2 at = box_.to_output(logical);
        xdotool({"mousemove", "--window", window_, std::to_string(static_cast<int>(at.x)),
                 std::to_string(static_cast<int>(at.y)), "click", "1"});
        ++presses_;
    }
    // Presses a key of the window, by xdotool's name ("space", "Escape", "1").
    // A chord ("shift+Tab") presses each of its keys.
    void key(const std::string& name) {
        xdotool({"key", "--window", window_, name});
        presses_ += 1 + static_cast<std::uint64_t>(std::count(name.begin(), name.end(), '+'));
    }

    // The next line of the idle report after those already read that the app wrote after it had
    // the clicks and keys sent so far: the game's state when it came to wait for a player, with
    // "still" saying whether the picture stood still too. Nothing when none came within
    // `patience`. The waits before the last input are passed over: they may still be written
    // while the input is on its way, and would tell of the game as it was before it.
    std::optional<nlohmann::json> next_report(std::chrono::milliseconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            std::ifstream in(report_file());
            in.seekg(report_read_);
            std::string line;
            if (std::getline(in, line) && !in.eof()) {
                report_read_ += static_cast<std::streamoff>(line.size() + 1);
                nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
                if (report.value("presses", std::uint64_t{0}) >= presses_) {
                    return report;
                }
                continue;
            }
            if (std::chrono::steady_clock::now() >= end) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Reports until one whose picture stands still (a screen that has slid in); nothing when
    // none came within `patience`.
    std::optional<nlohmann::json> next_still_report(std::chrono::milliseconds patience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            std::optional<nlohmann::json> report =
                next_report(std::max(left, std::chrono::milliseconds(0)));
            if (!report || report->value("still", false)) {
                return report;
            }
        }
    }

    // Ends the app (as closing its window does): its exit status, or -1 when it had to be killed.
    // A sanitizer build looks for leaks on the way out, which takes a loaded machine a while.
    int stop() { return stop_process(pid_, std::chrono::seconds(30)); }
    // What the app printed (its log on standard error, the figures of --stats).
    std::string output() const {
        std::ifstream in(log_file());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string xdotool(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command{"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::string output;
        run_program(command, {{"DISPLAY", display_.name()}}, &output);
        return output;
    }

private:
    static int& runs() {
        static int count = 0;
        return count;
    }
    std::filesystem::path log_file() const { return home_ / "app.log"; }
    std::filesystem::path report_file() const { return home_ / "idle.jsonl"; }

    VirtualDisplay display_;
    std::filesystem::path home_;
    pid_t pid_ = -1;
    std::string window_;
    int x_ = 0;
    int y_ = 0;
    engine::sdl::Letterbox box_;
    std::streamoff report_read_ = 0;
    std::uint64_t presses_ = 0; // clicks and key presses sent
};

} // namespace render_testing
