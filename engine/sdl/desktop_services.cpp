// Browser, clipboard and log of the desktop backend.
#include "engine/sdl/desktop_services.h"

#include "engine/sdl/desktop_overlay.h"
#include "engine/translation.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace engine::sdl {

namespace {

// Where SDL hands an address to xdg-open (Linux and the other Unix desktops), it reports success
// once it has started a process, even when no such program exists; so look along PATH first, as
// that process would.
bool opener_available() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty() && access((std::string(folder) + "/xdg-open").c_str(), X_OK) == 0) {
            return true;
        }
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
#else
    return true;
#endif
}

} // namespace

bool SdlPlatform::open_url(std::string_view url) {
    if (!opener_available()) {
        return false;
    }
    const std::string address(url);
    return SDL_OpenURL(address.c_str()) == 0;
}

void SdlPlatform::share_text(std::string_view subject, std::string_view text) {
    (void)subject;
    const std::string body(text);
    const bool copied = SDL_SetClipboardText(body.c_str()) == 0;
    if (overlay_) {
        overlay_->show_notice(copied ? translatable("Copied to the clipboard, ready to share")
                                     : translatable("Could not copy to the clipboard"),
                              clock_ ? clock_() : 0);
    }
}

void StderrLog::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace engine::sdl
