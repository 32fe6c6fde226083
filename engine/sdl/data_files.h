// Where the program's data files are, found from the program's own location so that it runs
// alike from any install prefix and from its build tree.
#pragma once

#include <filesystem>

namespace engine::sdl {

// The folder that holds the running program, as the operating system reports it; empty when it
// cannot tell.
std::filesystem::path program_folder();

// The data file `relative` (a path below a share/ folder, such as "varnolet/fonts/a.ttf") of the
// program in `program_folder`: the installed program's (program_folder/../share/relative) if it
// exists, else the build tree's (program_folder/share/relative) if that exists, else
// `system_file`, whether it exists or not.
std::filesystem::path find_data_file(const std::filesystem::path& program_folder,
                                     const std::filesystem::path& relative,
                                     const std::filesystem::path& system_file);

} // namespace engine::sdl
