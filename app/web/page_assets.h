// The art and sound libraries as the browser host takes them, and the fonts in the module's data.
#pragma once

#include "app/sdl/generated_assets.h"
#include "engine/sdl/scene_renderer.h"

namespace varnolet {

// The two fonts, which the page's data puts in /fonts before the game starts.
engine::sdl::FontFiles font_files();

} // namespace varnolet
