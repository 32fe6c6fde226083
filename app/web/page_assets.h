// The art and sound libraries as the browser host takes them, and the fonts in the module's data.
#pragma once

#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/scene_renderer.h"

namespace varnolet {

engine::sdl::SpriteRasterizer art_rasterizer();
engine::sdl::ClipSynthesizer sound_synthesizer();
// The two fonts, which the page's data puts in /fonts before the game starts.
engine::sdl::FontFiles font_files();

} // namespace varnolet
