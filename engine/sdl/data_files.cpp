// The program's folder through SDL (which reads /proc/self/exe on Linux) and the data file
// lookup in the installed layout, the build tree and the system.
#include "engine/sdl/data_files.h"

#include <SDL.h>

#include <array>
#include <system_error>

namespace engine::sdl {

std::filesystem::path program_folder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

std::filesystem::path find_data_file(const std::filesystem::path& program_folder,
                                     const std::filesystem::path& relative,
                                     const std::filesystem::path& system_file) {
    if (!program_folder.empty()) {
        const std::array candidates{program_folder / ".." / "share" / relative,
                                    program_folder / "share" / relative};
        for (const std::filesystem::path& candidate : candidates) {
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate.lexically_normal();
            }
        }
    }
    return system_file;
}

} // namespace engine::sdl
