// Hands the project's generated art and sound, and the fonts, to the desktop backend, which knows
// none of them. Part of
// the window host (app/window/), built with the desktop backend only.
#pragma once

#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/scene_renderer.h"

namespace varnolet {

// Draws sprites with the art library.
engine::sdl::SpriteRasterizer art_rasterizer();
// Synthesises clips with the sound library.
engine::sdl::ClipSynthesizer sound_synthesizer();
// The fonts: a copy installed with the program or staged in its build tree, else the system's.
engine::sdl::FontFiles font_files();

} // namespace varnolet
