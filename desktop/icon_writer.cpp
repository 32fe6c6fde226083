// Writes the app's icon, the game's logo from the art library, as PNG files at the sizes a
// desktop looks for: FOLDER/<size>x<size>/apps/NAME.png for each SIZE given. Run by the build.
#include "assets/art.h"

#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool write_icon(const std::filesystem::path& folder, std::string_view name, int size) {
    varnolet::assets::Image image = varnolet::assets::render_sprite("logo", size, size);
    if (image.width != size || image.height != size) {
        std::fprintf(stderr, "icon_writer: could not draw the logo at %d pixels\n", size);
        return false;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path apps = folder / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(apps, error);
    const std::filesystem::path file = apps / (std::string(name) + ".png");
    // The art's pixels are r | g << 8 | b << 16 | a << 24 with straight alpha, as PNG keeps them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_ABGR8888);
    const bool written = surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!written) {
        std::fprintf(stderr, "icon_writer: could not write %s: %s\n", file.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: icon_writer FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const std::string_view name(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string_view text(argv[i]);
        int size = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (fault != std::errc() || end != text.data() + text.size() || size <= 0) {
            std::fprintf(stderr, "icon_writer: not a size: %s\n", argv[i]);
            return 2;
        }
        if (!write_icon(folder, name, size)) {
            return 1;
        }
    }
    return 0;
}
