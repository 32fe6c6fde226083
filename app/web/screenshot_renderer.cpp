// Screenshots in the browser build: the page is its own picture (a browser takes screenshots of
// it), and PNG writing is left out of the module, so every screenshot command reports failure
// (the page's commands then answer it with an error).
#include "app/screenshot.h"

namespace varnolet {

std::optional<Screenshot> render_screenshot(engine::Engine&) {
    return std::nullopt;
}

bool render_to_png(engine::Engine&, const std::string&, std::string* error) {
    if (error != nullptr) {
        *error = "the browser version writes no pictures; take a screenshot of the page";
    }
    return false;
}

} // namespace varnolet
