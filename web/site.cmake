# Puts the page's files beside the module and writes the service worker with the list of every
# file the page needs and a version made from their contents. Run by the build:
#   cmake -DSOURCE=web/page -DSITE=build/web -DPAGE_FILES="index.html;..." -P site.cmake
foreach(file IN LISTS PAGE_FILES)
  configure_file("${SOURCE}/${file}" "${SITE}/${file}" COPYONLY)
endforeach()

# What the page fetches, the page itself first ("./" is how it is asked for when the folder is).
set(cached ./ ${PAGE_FILES} varnolet.js varnolet.wasm varnolet.data icon-192.png icon-180.png)
set(contents "")
set(listing "")
foreach(file IN LISTS cached)
  if(NOT file STREQUAL "./")
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND contents "${file} ${hash}\n")
  endif()
  string(APPEND listing "  \"${file}\",\n")
endforeach()
# What the page fetches only when a language needs it: the fonts of other scripts, and the build of
# the game that shapes them.
file(GLOB later RELATIVE "${SITE}" "${SITE}/fonts/*.ttf")
list(SORT later)
list(APPEND later varnolet-shaped.js varnolet-shaped.wasm varnolet-shaped.data)
set(later_listing "")
foreach(file IN LISTS later)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND contents "${file} ${hash}\n")
  string(APPEND later_listing "  \"${file}\",\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 VERSION)
string(REGEX REPLACE ",\n$" "\n" FILES "${listing}")
string(REGEX REPLACE ",\n$" "\n" LATER "${later_listing}")
configure_file("${SOURCE}/service-worker.js.in" "${SITE}/service-worker.js" @ONLY)
