# The cache folder that scripts/web-deps.sh builds into, computed as that script does: under
# $XDG_CACHE_HOME (else ~/.cache), one folder per emscripten version and per content of the script,
# so that changing either builds anew instead of reusing libraries made another way.
function(web_deps_folder out)
  if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(root "$ENV{XDG_CACHE_HOME}")
  else()
    set(root "$ENV{HOME}/.cache")
  endif()
  file(READ "${EMSCRIPTEN_ROOT_PATH}/emscripten-version.txt" version)
  string(REGEX REPLACE "[\"\n\r ]" "" version "${version}")
  file(SHA256 "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../scripts/web-deps.sh" script_hash)
  string(SUBSTRING "${script_hash}" 0 12 script_hash)
  set(${out} "${root}/varnolet/web-deps/emscripten-${version}-${script_hash}" PARENT_SCOPE)
endfunction()
