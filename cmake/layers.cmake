# Layers: every folder of the tree is a library that links only the layers below it. The compiler
# sees, for each library, a folder of links to exactly the headers of that library and of the
# layers it stands on (directly or through others), so an include of a layer above, or of a
# layer beside it that it does not depend on, fails to compile: the layering is the build's, not
# a convention.
#
#   varnolet_layer(NAME FOLDER folder [SOURCES file...] [HEADERS file...]
#                  [DEPENDS layer...] [LINK target...])
#
# A layer's sources and headers are the .cpp and .h files of its folder (not of its subfolders,
# which are layers of their own), or the files named with SOURCES and HEADERS when a folder holds
# more than one layer. DEPENDS names the layers it stands on; LINK adds libraries from outside.

# The layers below `layers`, those included, nearest first.
function(_varnolet_layer_closure out)
  set(result)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue layer)
    if(NOT layer IN_LIST result)
      list(APPEND result ${layer})
      get_property(below GLOBAL PROPERTY VARNOLET_LAYER_DEPENDS_${layer})
      list(APPEND queue ${below})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Gives `target` the view of the headers of `layers` and everything below them, plus the
# headers of the extra folders (for tests and tools that bring helpers of their own).
function(varnolet_layer_view target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LAYERS;EXTRA_FOLDERS")
  _varnolet_layer_closure(closure ${arg_LAYERS})
  set(headers)
  foreach(layer IN LISTS closure)
    get_property(layer_headers GLOBAL PROPERTY VARNOLET_LAYER_HEADERS_${layer})
    list(APPEND headers ${layer_headers})
  endforeach()
  foreach(folder IN LISTS arg_EXTRA_FOLDERS)
    file(GLOB_RECURSE folder_headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    list(APPEND headers ${folder_headers})
  endforeach()
  set(view "${CMAKE_BINARY_DIR}/include-views/${target}")
  file(REMOVE_RECURSE "${view}")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${header}")
    get_filename_component(folder "${view}/${relative}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${header}" "${view}/${relative}" SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY "${view}")
  target_include_directories(${target} PRIVATE "${view}")
endfunction()

function(varnolet_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;HEADERS;DEPENDS;LINK")
  set(root "${PROJECT_SOURCE_DIR}/${arg_FOLDER}")
  if(arg_SOURCES OR arg_HEADERS)
    list(TRANSFORM arg_SOURCES PREPEND "${root}/" OUTPUT_VARIABLE sources)
    list(TRANSFORM arg_HEADERS PREPEND "${root}/" OUTPUT_VARIABLE headers)
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${root}/*.cpp")
    file(GLOB headers CONFIGURE_DEPENDS "${root}/*.h")
  endif()
  # Files another layer of the same folder claimed stay out of this one.
  get_property(claimed GLOBAL PROPERTY VARNOLET_LAYER_CLAIMED_${arg_FOLDER})
  if(claimed)
    list(REMOVE_ITEM sources ${claimed})
    list(REMOVE_ITEM headers ${claimed})
  endif()
  if(arg_SOURCES OR arg_HEADERS)
    set_property(GLOBAL APPEND PROPERTY VARNOLET_LAYER_CLAIMED_${arg_FOLDER} ${sources} ${headers})
  endif()
  set_property(GLOBAL PROPERTY VARNOLET_LAYER_DEPENDS_${name} ${arg_DEPENDS})
  set_property(GLOBAL PROPERTY VARNOLET_LAYER_HEADERS_${name} ${headers})
  set_property(GLOBAL APPEND PROPERTY VARNOLET_LAYERS ${name})
  add_library(${name} STATIC ${sources} ${headers})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_LINK})
  varnolet_layer_view(${name} LAYERS ${name})
endfunction()
