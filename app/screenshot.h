// Screenshots of any engine state, drawn by the real scene renderer into memory with SDL's
// software renderer: no window and no display server needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace varnolet {

// The logical screen's pixels, row 0 at the top: pixel = r | g << 8 | b << 16 | a << 24.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // The colour at (x, y) with the origin at the bottom left, as the game's screen points are;
    // 0 outside the picture.
    std::uint32_t at(float x, float y) const;
};

// Draws the engine's current state at its logical screen size; nothing when the renderer could
// not be created (a build without the desktop backend, or no memory).
std::optional<Screenshot> render_screenshot(engine::Engine& engine);

// Draws the current state and saves it as a PNG at `path`, replacing what was there only once
// the whole picture is written; false when either step failed, with the reason for a failed write
// in `error` (when given).
bool render_to_png(engine::Engine& engine, const std::string& path, std::string* error = nullptr);

} // namespace varnolet
