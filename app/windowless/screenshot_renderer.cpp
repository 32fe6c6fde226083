// Screenshots in a build without the window backend: there is no renderer to draw with, so every
// screenshot reports failure (the driver then answers its command with an error).
#include "app/screenshot.h"

namespace varnolet {

std::optional<Screenshot> render_screenshot(engine::Engine&) {
    return std::nullopt;
}

bool render_to_png(engine::Engine&, const std::string&, std::string* error) {
    if (error != nullptr) {
        *error = "this build has no renderer";
    }
    return false;
}

} // namespace varnolet
