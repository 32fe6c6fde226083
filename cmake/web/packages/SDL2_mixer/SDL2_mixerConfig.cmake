# Loads the static SDL2_mixer that scripts/web-deps.sh installed and names its target
# SDL2_mixer::SDL2_mixer, as the desktop's shared library is named.
include("${VARNOLET_WEB_DEPS}/lib/cmake/SDL2_mixer/SDL2_mixerConfig.cmake")
if(TARGET SDL2_mixer::SDL2_mixer-static AND NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()
