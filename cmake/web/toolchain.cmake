# Toolchain of the browser build: Debian's emscripten, with SDL2, SDL2_ttf (and freetype),
# SDL2_mixer and the JSON library built or copied for the web by scripts/web-deps.sh into a cache
# folder. A project configured with it finds them with its usual find_package calls and links
# SDL2::SDL2, SDL2_ttf::SDL2_ttf and SDL2_mixer::SDL2_mixer.

if(DEFINED ENV{EMSCRIPTEN} AND NOT "$ENV{EMSCRIPTEN}" STREQUAL "")
  set(web_emscripten_root "$ENV{EMSCRIPTEN}")
else()
  set(web_emscripten_root /usr/share/emscripten)
endif()
include("${web_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# emcc is a python program that runs node on the JavaScript it generates. A node from another
# repository than Debian's does not look in Debian's module folder, where emcc's modules are, and
# the python first on PATH may be a version manager's shim that costs half a second a run. So every
# compile and link, and the configure checks, run with Debian's folder and python named: a build
# then works from any shell, through the preset or not.
set(web_node_path /usr/share/nodejs)
if(NOT "$ENV{NODE_PATH}" STREQUAL "" AND NOT "$ENV{NODE_PATH}" MATCHES "^/usr/share/nodejs(:|$)")
  string(APPEND web_node_path ":$ENV{NODE_PATH}")
endif()
set(ENV{NODE_PATH} "${web_node_path}")
set(web_tool_environment "NODE_PATH=${web_node_path}")
if(EXISTS /usr/bin/python3)
  set(ENV{EMSDK_PYTHON} /usr/bin/python3)
  list(APPEND web_tool_environment EMSDK_PYTHON=/usr/bin/python3)
endif()
foreach(language IN ITEMS C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER env ${web_tool_environment})
  set(CMAKE_${language}_LINKER_LAUNCHER env ${web_tool_environment})
endforeach()

# Every configure check re-reads this file in a project of its own. Handing it the versions found
# once spares each check two runs of `emcc -v`, about a minute of SDL2's configure.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EMSCRIPTEN_VERSION CMAKE_C_COMPILER_VERSION
     CMAKE_CXX_COMPILER_VERSION VARNOLET_WEB_DEPS VARNOLET_WEB_DEPS_BUILDING)

# The cache folder: the one scripts/web-deps.sh builds for this emscripten and this version of the
# script (web_deps_folder.cmake computes it the same way), or VARNOLET_WEB_DEPS if set, as a CMake
# or an environment variable.
if(NOT VARNOLET_WEB_DEPS AND NOT "$ENV{VARNOLET_WEB_DEPS}" STREQUAL "")
  set(VARNOLET_WEB_DEPS "$ENV{VARNOLET_WEB_DEPS}" CACHE PATH "Folder of the web build's libraries")
elseif(NOT VARNOLET_WEB_DEPS)
  include("${CMAKE_CURRENT_LIST_DIR}/web_deps_folder.cmake")
  web_deps_folder(folder)
  set(VARNOLET_WEB_DEPS "${folder}" CACHE PATH "Folder of the web build's libraries")
endif()
if(NOT VARNOLET_WEB_DEPS_BUILDING AND NOT EXISTS "${VARNOLET_WEB_DEPS}/complete")
  message(FATAL_ERROR "The web build's libraries are not in ${VARNOLET_WEB_DEPS}: "
                      "run scripts/web-deps.sh first.")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${VARNOLET_WEB_DEPS}")

# A static-only install exports just the ...-static targets. The small package files in packages/
# load the installed ones, name the targets as the desktop's shared libraries are named
# (SDL2::SDL2, SDL2_ttf::SDL2_ttf, SDL2_mixer::SDL2_mixer) and add what linking SDL2 needs, so that
# a project's find_package calls and links read as on the desktop.
if(NOT VARNOLET_WEB_DEPS_BUILDING)
  foreach(package IN ITEMS SDL2 SDL2_ttf SDL2_mixer)
    set(${package}_DIR "${CMAKE_CURRENT_LIST_DIR}/packages/${package}"
        CACHE PATH "${package} for the web")
  endforeach()

  # C++ exceptions are off by default in emscripten; the code throws and catches them. Memory
  # grows as needed instead of failing at the initial 16 MB. The frame loop is the browser's
  # animation-frame callback (emscripten_set_main_loop), so no ASYNCIFY and its megabyte.
  set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
endif()
