// Browser, clipboard and log of the desktop backend.
#include "engine/sdl/desktop_services.h"

#include "engine/sdl/desktop_overlay.h"
#include "engine/translation.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Linux and the other Unix desktops open addresses with xdg-open, which the platform runs itself.
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define VARNOLET_RUNS_XDG_OPEN 1
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#define VARNOLET_RUNS_XDG_OPEN 0
#endif

namespace engine::sdl {

namespace {

#if VARNOLET_RUNS_XDG_OPEN
// How long a launch is watched: a launcher that gives up does so within moments (a browser that
// refuses to start takes about half a second); one still running by then has started a browser,
// which may keep it waiting for as long as the player uses it.
constexpr double launch_watch_seconds = 10;
#endif
// How often a watched launch is looked at while nothing else needs a frame.
constexpr double launch_poll_seconds = 0.1;

} // namespace

SdlPlatform::~SdlPlatform() = default; // a browser still running goes on: the player may use it

bool SdlPlatform::open_url(std::string_view url, std::function<void()> failed) {
    std::string address(url);
#if VARNOLET_RUNS_XDG_OPEN
    // xdg-open is started here rather than through SDL, which starts it from a process of its own
    // and so reports success even when there is no such program and never learns how it ended.
    // It reads nothing from the game's input; the address is its one argument.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    pid_t process = -1;
    const int spawned =
        posix_spawnp(&process, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    launches_.push_back({process, clock_ ? clock_() : 0, std::move(failed)});
    return true;
#else
    (void)failed;
    return SDL_OpenURL(address.c_str()) == 0;
#endif
}

void SdlPlatform::begin_frame(double unscaled_time) {
    frame_time_ = unscaled_time;
#if VARNOLET_RUNS_XDG_OPEN
    if (launches_.empty()) {
        return;
    }
    const double now = clock_ ? clock_() : 0;
    // Taken out before any is called: a call may open another address.
    std::vector<std::function<void()>> failures;
    std::erase_if(launches_, [&](Launch& launch) {
        int status = 0;
        const pid_t ended = waitpid(launch.process, &status, WNOHANG);
        if (ended == 0) {
            if (now - launch.started > launch_watch_seconds) {
                launch.failed = {}; // still running: the browser has started
            }
            return false;
        }
        const bool succeeded =
            ended == launch.process && WIFEXITED(status) != 0 && WEXITSTATUS(status) == 0;
        // An end that cannot be read (someone else took it) tells nothing either way.
        if (ended == launch.process && !succeeded && launch.failed) {
            failures.push_back(std::move(launch.failed));
        }
        return true;
    });
    for (const std::function<void()>& failed : failures) {
        failed();
    }
#endif
}

std::optional<double> SdlPlatform::next_deadline() const {
    const bool watching = std::any_of(launches_.begin(), launches_.end(),
                                      [](const Launch& launch) { return bool(launch.failed); });
    return watching ? std::optional<double>(frame_time_ + launch_poll_seconds) : std::nullopt;
}

bool SdlPlatform::share_text(std::string_view subject, std::string_view text) {
    (void)subject;
    const std::string body(text);
    const bool copied = SDL_SetClipboardText(body.c_str()) == 0;
    if (overlay_) {
        overlay_->show_notice(copied ? translatable("Copied to the clipboard, ready to share")
                                     : translatable("Could not copy to the clipboard"),
                              clock_ ? clock_() : 0);
    }
    return false;
}

void StderrLog::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace engine::sdl
