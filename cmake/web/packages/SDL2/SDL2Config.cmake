# Loads the static SDL2 that scripts/web-deps.sh installed (its own package file names the target
# SDL2::SDL2 too) and adds what linking it needs: the page functions that SDL's web audio calls,
# which an SDL built outside emscripten's own ports does not ask for by itself. They go through a
# response file because a build tool's shell would take each `$` for one of its variables.
include("${VARNOLET_WEB_DEPS}/lib/cmake/SDL2/SDL2Config.cmake")
if(TARGET SDL2::SDL2-static)
  set_property(TARGET SDL2::SDL2-static APPEND
               PROPERTY INTERFACE_LINK_OPTIONS "@${CMAKE_CURRENT_LIST_DIR}/link_options.rsp")
endif()
