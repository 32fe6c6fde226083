// The fonts in the module's data.
#include "app/web/page_assets.h"

namespace varnolet {

engine::sdl::FontFiles font_files() {
    return {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
}

} // namespace varnolet
