// The page's accessibility layer, seen from the module: after every animation frame the
// description of engine/accessibility.h (app/access_state.h, with ids) goes to the page's script
// when it changed, which mirrors it into real, invisible buttons over the canvas and a polite
// live region; the script's presses, focus moves and keys come back through the functions below.
// While a full-screen ad holds the page, its close button is the one control.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
namespace sdl {
class DesktopOverlay;
} // namespace sdl
} // namespace engine

namespace varnolet {

class DesktopAds;

class AccessBridge {
public:
    // What the page shows over the game: the ad stand-in and the overlay's notices.
    AccessBridge(const DesktopAds* ads, const engine::sdl::DesktopOverlay* overlay)
        : ads_(ads), overlay_(overlay) {}

    // Sends the description when it changed since the last one sent.
    void after_frame(engine::Engine& engine);

private:
    const DesktopAds* ads_;
    const engine::sdl::DesktopOverlay* overlay_;
    std::uint64_t said_ = 0;
    std::string sent_;
    std::string notice_;
};

} // namespace varnolet
