# Writes OUTPUT, a C++ source that holds the compiled catalogs (.mo) named in CATALOGS (a list
# separated by "|") as byte arrays, and game/catalogs.h's lookup of one by the name of its po file.
#   cmake -DOUTPUT=file.cpp -DCATALOGS=a.mo|b.mo -P embed_catalogs.cmake
string(REPLACE "|" ";" catalogs "${CATALOGS}")
set(arrays "")
set(lookups "")
foreach(catalog IN LISTS catalogs)
  get_filename_component(name "${catalog}" NAME_WE)
  file(READ "${catalog}" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const unsigned char catalog_${name}[] = {\n    ${bytes}\n};\n")
  string(APPEND lookups "    if (name == \"${name}\") {\n        return catalog_${name};\n    }\n")
endforeach()
set(source "// Made by cmake/embed_catalogs.cmake from the po/ files: do not edit.
#include \"game/catalogs.h\"

namespace varnolet {
namespace {

${arrays}
} // namespace

std::span<const unsigned char> compiled_catalog(std::string_view name) {
${lookups}    (void)name;
    return {};
}

} // namespace varnolet
")
# Written only when it changed, so that an unchanged catalog compiles nothing again.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
