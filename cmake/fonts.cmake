# Fonts reduced at build time to the glyphs the app can draw (scripts/font-subset.py with Debian's
# fonttools).
#
#   varnolet_font_subset(OUTPUT file FONT font.ttf [LEGACY_KERNING] [TEXT_SOURCES file...])
#
# writes OUTPUT: FONT with only the characters of the text sources (and printable ASCII, which
# texts made at run time use), and everything drawing them needs: hinting, kerning, ligatures and
# the forms of joined scripts. TEXT_SOURCES defaults to VARNOLET_TEXT_SOURCES: the app's own
# strings as the code holds them, and every translation catalogue in po/. LEGACY_KERNING keeps the
# font's old kerning table beside its layout features, for a renderer that reads kerning from that
# table rather than shaping the text (the page's, which has no shaper); a renderer that shapes
# applies that table where the font's layout features have no kerning for the text's script, so
# it must not get one that the whole font would not have given it.

# Debian's interpreter, which Debian's fonttools is installed for, before any other on the PATH.
find_program(VARNOLET_FONTTOOLS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(VARNOLET_FONTTOOLS_PYTHON NAMES python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND "${VARNOLET_FONTTOOLS_PYTHON}" -c "import fontTools.subset"
                RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(fonttools_missing)
  message(FATAL_ERROR "${VARNOLET_FONTTOOLS_PYTHON} cannot import fontTools: install Debian's python3-fonttools "
                      "(scripts/install-deps.sh does)")
endif()

# The text sources: every C++ file of the layers that hold what is drawn, and the catalogues.
set(_varnolet_text_folders engine game ludo snakes menus ads effects scenes app)
set(VARNOLET_TEXT_SOURCES)
foreach(folder IN LISTS _varnolet_text_folders)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp"
       "${PROJECT_SOURCE_DIR}/${folder}/*.h")
  list(APPEND VARNOLET_TEXT_SOURCES ${sources})
endforeach()
file(GLOB_RECURSE catalogues CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/po/*.po")
list(APPEND VARNOLET_TEXT_SOURCES ${catalogues})
list(SORT VARNOLET_TEXT_SOURCES)

function(varnolet_font_subset)
  cmake_parse_arguments(PARSE_ARGV 0 arg "LEGACY_KERNING" "OUTPUT;FONT" "TEXT_SOURCES")
  if(NOT arg_OUTPUT OR NOT arg_FONT)
    message(FATAL_ERROR "varnolet_font_subset needs OUTPUT and FONT")
  endif()
  if(NOT arg_TEXT_SOURCES)
    set(arg_TEXT_SOURCES ${VARNOLET_TEXT_SOURCES})
  endif()
  # The sources go in a file: the list is long, and its own changes (a file added) rebuild it.
  get_filename_component(name "${arg_OUTPUT}" NAME)
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/font-subset/${name}.sources")
  list(JOIN arg_TEXT_SOURCES "\n" lines)
  file(CONFIGURE OUTPUT "${listing}" CONTENT "${lines}\n" @ONLY)
  set(options)
  if(arg_LEGACY_KERNING)
    list(APPEND options --legacy-kerning)
  endif()
  set(script "${PROJECT_SOURCE_DIR}/scripts/font-subset.py")
  add_custom_command(
    OUTPUT "${arg_OUTPUT}"
    COMMAND "${VARNOLET_FONTTOOLS_PYTHON}" "${script}" --font "${arg_FONT}" --output "${arg_OUTPUT}"
            --text-list "${listing}" ${options}
    DEPENDS "${script}" "${arg_FONT}" "${listing}" ${arg_TEXT_SOURCES}
    COMMENT "Reducing ${name} to the glyphs the app draws"
    VERBATIM)
endfunction()
