// Hands the project's generated art and sound to the SDL backend, which knows neither; shared
// by the hosts that draw with it (the window and the page).
#pragma once

#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/scene_renderer.h"

namespace varnolet {

// Draws sprites with the art library.
engine::sdl::SpriteRasterizer art_rasterizer();
// Synthesises clips with the sound library.
engine::sdl::ClipSynthesizer sound_synthesizer();

} // namespace varnolet
