// The desktop's platform services: the system browser (whose launch is watched for a failure)
// and clipboard through SDL (whose notices show through the overlay), and a log on standard
// error.
#pragma once

#include "engine/services.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine::sdl {

class DesktopOverlay;

// Reads the clock the overlay's notices run on (unscaled seconds since start).
using Clock = std::function<double()>;

class SdlPlatform final : public Platform {
public:
    SdlPlatform(std::shared_ptr<DesktopOverlay> overlay, Clock clock)
        : overlay_(std::move(overlay)), clock_(std::move(clock)) {}
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    // Hands the address to the system's browser, no shell involved; false when there is no
    // program to hand it to. On Linux and the other Unix desktops that program is xdg-open, run
    // here and watched for a while: if it ends in failure (the browser refused to start), the
    // call to `failed` in a later frame says so.
    bool open_url(std::string_view url, std::function<void()> failed) override;
    // The desktop has no share sheet: the text goes to the clipboard, with a notice (false).
    bool share_text(std::string_view subject, std::string_view text) override;
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // Looks at the launches it watches, and wakes for them while they may still fail.
    void begin_frame(double unscaled_time) override;
    std::optional<double> next_deadline() const override;

private:
    struct Launch {
        pid_t process = -1;
        double started = 0;           // on the clock
        std::function<void()> failed; // empty once the launch is past failing
    };

    std::shared_ptr<DesktopOverlay> overlay_;
    Clock clock_;
    bool quit_requested_ = false;
    std::vector<Launch> launches_;
    double frame_time_ = 0; // the unscaled time of the latest frame
};

class StderrLog final : public LogSink {
public:
    void write(std::string_view line) override;
};

} // namespace engine::sdl
