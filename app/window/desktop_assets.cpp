// The lookup of the font files.
#include "app/window/desktop_assets.h"

#include "engine/sdl/data_files.h"

#include <filesystem>

namespace varnolet {

// Starts from the paths in a default-constructed FontFiles and passes each to find_data_file,
// along with the program's folder and a relative path to look for.
engine::sdl::FontFiles font_files() {
    const std::filesystem::path program = engine::sdl::program_folder();
    const auto find = [&program](const std::string& system_file) {
        // Only the file name of the system path is kept, so /usr/share/fonts/a.ttf becomes
        // varnolet/fonts/a.ttf.
        const std::filesystem::path relative = std::filesystem::path("varnolet") / "fonts" /
                                               std::filesystem::path(system_file).filename();
        return engine::sdl::find_data_file(program, relative, system_file).string();
    };
    const engine::sdl::FontFiles system;
    engine::sdl::FontFiles found;
    found.regular = find(system.regular);
    found.bold = find(system.bold);
    found.devanagari = {find(system.devanagari.regular), find(system.devanagari.bold)};
    found.arabic = {find(system.arabic.regular), find(system.arabic.bold)};
    return found;
}

} // namespace varnolet
