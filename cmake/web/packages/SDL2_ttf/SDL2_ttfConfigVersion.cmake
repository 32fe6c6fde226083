# The version check of the static SDL2_ttf that scripts/web-deps.sh installed.
include("${VARNOLET_WEB_DEPS}/lib/cmake/SDL2_ttf/SDL2_ttfConfigVersion.cmake")
