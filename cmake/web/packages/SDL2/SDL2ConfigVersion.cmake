# The version check of the static SDL2 that scripts/web-deps.sh installed.
include("${VARNOLET_WEB_DEPS}/lib/cmake/SDL2/SDL2ConfigVersion.cmake")
