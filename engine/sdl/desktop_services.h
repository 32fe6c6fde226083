// The desktop's platform services: the system browser and clipboard through SDL (whose notices
// show through the overlay), and a log on standard error.
#pragma once

#include "engine/services.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine::sdl {

class DesktopOverlay;

// Reads the clock the overlay's notices run on (unscaled seconds since start).
using Clock = std::function<double()>;

class SdlPlatform final : public Platform {
public:
    SdlPlatform(std::shared_ptr<DesktopOverlay> overlay, Clock clock)
        : overlay_(std::move(overlay)), clock_(std::move(clock)) {}
    // Hands the address to the system's browser (SDL_OpenURL, no shell involved); false when
    // there is no program to hand it to.
    bool open_url(std::string_view url) override;
    // The desktop has no share sheet: the text goes to the clipboard, with a notice.
    void share_text(std::string_view subject, std::string_view text) override;
    void quit() override { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    std::shared_ptr<DesktopOverlay> overlay_;
    Clock clock_;
    bool quit_requested_ = false;
};

class StderrLog final : public LogSink {
public:
    void write(std::string_view line) override;
};

} // namespace engine::sdl
