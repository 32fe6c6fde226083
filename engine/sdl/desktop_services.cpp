// Browser, clipboard and log of the desktop backend.
#include "engine/sdl/desktop_services.h"

#include "engine/sdl/desktop_overlay.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace engine::sdl {

void SdlPlatform::open_url(std::string_view url) {
    const std::string address(url);
    SDL_OpenURL(address.c_str());
}

void SdlPlatform::share_text(std::string_view subject, std::string_view text) {
    (void)subject;
    const std::string body(text);
    const bool copied = SDL_SetClipboardText(body.c_str()) == 0;
    if (overlay_) {
        overlay_->show_notice(copied ? "Copied to the clipboard, ready to share"
                                     : "Could not copy to the clipboard",
                              clock_ ? clock_() : 0);
    }
}

void StderrLog::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace engine::sdl
