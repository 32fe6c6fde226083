# The version check of the static SDL2_mixer that scripts/web-deps.sh installed.
include("${VARNOLET_WEB_DEPS}/lib/cmake/SDL2_mixer/SDL2_mixerConfigVersion.cmake")
