// What the window host hands the desktop backend: the generated art and sound, and the fonts.
#pragma once

#include "app/sdl/generated_assets.h"
#include "engine/sdl/scene_renderer.h"

namespace varnolet {

// The fonts: a copy installed with the program or staged in its build tree, else the system's.
engine::sdl::FontFiles font_files();

} // namespace varnolet
