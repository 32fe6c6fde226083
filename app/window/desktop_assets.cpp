// Adapters from the art and sound libraries to the backend's picture and sample types, and the
// lookup of the font files.
#include "app/window/desktop_assets.h"

#include "assets/art.h"
#include "assets/sound.h"
#include "engine/sdl/data_files.h"

#include <filesystem>
#include <utility>

namespace varnolet {

engine::sdl::SpriteRasterizer art_rasterizer() {
    return [](std::string_view name, int width, int height) {
        assets::Image image = assets::render_sprite(name, width, height);
        return engine::sdl::RgbaImage{image.width, image.height, std::move(image.pixels)};
    };
}

engine::sdl::ClipSynthesizer sound_synthesizer() {
    return [](std::string_view name) {
        assets::Pcm pcm = assets::synthesize(name);
        return engine::sdl::MonoPcm{pcm.sample_rate, std::move(pcm.samples)};
    };
}

engine::sdl::FontFiles font_files() {
    const std::filesystem::path program = engine::sdl::program_folder();
    const auto find = [&program](const std::string& system_file) {
        const std::filesystem::path relative = std::filesystem::path("varnolet") / "fonts" /
                                               std::filesystem::path(system_file).filename();
        return engine::sdl::find_data_file(program, relative, system_file).string();
    };
    const engine::sdl::FontFiles system;
    return {find(system.regular), find(system.bold)};
}

} // namespace varnolet
