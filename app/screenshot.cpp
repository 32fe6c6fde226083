// Screenshots: the picture's pixel lookup. Drawing one is the window host's
// (app/window/screenshot_renderer.cpp); without the window backend it reports failure.
#include "app/screenshot.h"

namespace varnolet {

std::uint32_t Screenshot::at(float x, float y) const {
    const int column = static_cast<int>(x);
    const int row = height - 1 - static_cast<int>(y);
    if (x < 0 || y < 0 || column >= width || row < 0 || row >= height) {
        return 0;
    }
    return pixels[static_cast<std::size_t>(row) * width + column];
}

} // namespace varnolet
