/*
 * Converts the asset library's pictures and clips to the backend's own types, moving the pixel and
 * sample buffers across; a sprite is rendered in one call, a clip step by step.
 */
#include "app/sdl/generated_assets.h"

#include "assets/art.h"
#include "assets/sound.h"

#include <memory>
#include <optional>
#include <utility>

namespace varnolet {

engine::sdl::SpriteRasterizer art_rasterizer() {
    return [](std::string_view name, int width, int height) {
        assets::Image image = assets::render_sprite(name, width, height);
        return engine::sdl::RgbaImage{image.width, image.height, std::move(image.pixels)};
    };
}

engine::sdl::ClipSynthesizer sound_synthesizer() {
    return [](std::string_view name) -> engine::sdl::ClipMaker {
        // Shared ownership lets copies of the returned maker advance one and the same synthesis.
        auto synthesis = std::make_shared<assets::ClipSynthesis>(name);
        return [synthesis]() -> std::optional<engine::sdl::MonoPcm> {
            // Each call runs a single step; the samples are taken only after a step returns true,
            // and until then the caller gets nullopt.
            if (!synthesis->step()) {
                return std::nullopt;
            }
            assets::Pcm pcm = synthesis->take();
            return engine::sdl::MonoPcm{pcm.sample_rate, std::move(pcm.samples)};
        };
    };
}

} // namespace varnolet
