# Loads the static SDL2_ttf that scripts/web-deps.sh installed and names its target
# SDL2_ttf::SDL2_ttf, as the desktop's shared library is named.
include("${VARNOLET_WEB_DEPS}/lib/cmake/SDL2_ttf/SDL2_ttfConfig.cmake")
if(TARGET SDL2_ttf::SDL2_ttf-static AND NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()
