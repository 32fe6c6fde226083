# Assembles the site a static host serves, and nothing else: the page's files, the two modules and
# their data, the fonts the page fetches when a language needs them, the icons, the service worker, and a .gz and a .br copy beside each file a host can
# send compressed. Files left from an earlier build that are no longer part of the site are
# removed. Run by the build:
#   cmake -DSOURCE=web/page -DBUILD=build/web -DSITE=build/web-site -DPAGE_FILES="index.html;..."
#         -DBUILT_FILES="varnolet.js;..." -DNODE=node -DCOMPRESS=web/compress.mjs -P site.cmake
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${SITE}")

# A file replaced only when its contents differ, so that an unchanged build leaves it as it was.
function(publish from to)
  get_filename_component(folder "${SITE}/${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${from}" "${SITE}/${to}" ONLY_IF_DIFFERENT)
  file(CHMOD "${SITE}/${to}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

foreach(file IN LISTS PAGE_FILES)
  publish("${SOURCE}/${file}" "${file}")
endforeach()
foreach(file IN LISTS BUILT_FILES)
  string(REGEX REPLACE "\\.js$" ".data" data "${file}")
  if(NOT data STREQUAL file AND data IN_LIST BUILT_FILES)
    # The data's packager names each link's package with a new random identifier (for a cache in
    # the browser's database that the page does not use): the hash of the data stands in for it,
    # so that a rebuild of the same game publishes the same script.
    file(READ "${BUILD}/${file}" script)
    file(SHA256 "${BUILD}/${data}" data_hash)
    set(id "")
    set(id_separator "")
    foreach(span IN ITEMS "0;8" "8;4" "12;4" "16;4" "20;12")
      list(GET span 0 from)
      list(GET span 1 length)
      string(SUBSTRING "${data_hash}" ${from} ${length} part)
      string(APPEND id "${id_separator}${part}")
      set(id_separator "-")
    endforeach()
    string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" script
           "${script}")
    file(WRITE "${BUILD}/site-${file}" "${script}")
    publish("${BUILD}/site-${file}" "${file}")
  else()
    publish("${BUILD}/${file}" "${file}")
  endif()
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
set(later ${BUILT_FILES})
list(FILTER later INCLUDE REGEX "^fonts/.*\\.ttf$")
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
configure_file("${SOURCE}/service-worker.js.in" "${BUILD}/site-service-worker.js" @ONLY)
publish("${BUILD}/site-service-worker.js" service-worker.js)

# Compressed copies of the text, the modules, their data and the fonts; pictures are compressed
# already.
set(site_files ${PAGE_FILES} ${BUILT_FILES} service-worker.js)
set(compressible)
foreach(file IN LISTS site_files)
  if(NOT file MATCHES "\\.png$")
    list(APPEND compressible "${SITE}/${file}")
    list(APPEND site_files "${file}.gz" "${file}.br")
  endif()
endforeach()
execute_process(COMMAND "${NODE}" "${COMPRESS}" ${compressible} COMMAND_ERROR_IS_FATAL ANY)

# Whatever else is there is left from an earlier build: removed, and the folders it leaves empty.
file(GLOB_RECURSE present RELATIVE "${SITE}" "${SITE}/*")
foreach(entry IN LISTS present)
  if(NOT entry IN_LIST site_files)
    file(REMOVE "${SITE}/${entry}")
  endif()
endforeach()
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${SITE}" "${SITE}/*")
list(SORT folders ORDER DESCENDING)
foreach(entry IN LISTS folders)
  if(IS_DIRECTORY "${SITE}/${entry}")
    file(GLOB inside "${SITE}/${entry}/*")
    if(NOT inside)
      file(REMOVE_RECURSE "${SITE}/${entry}")
    endif()
  endif()
endforeach()
