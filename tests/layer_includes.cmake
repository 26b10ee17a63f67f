# Checks the include lines of every source folder against the layers it may use, so that the
# arrows between the layers cannot drift: each quoted include that names a source folder must
# name one the table allows for the including folder, and only desktop/ may include SDL, OpenGL or
# Dear ImGui. The table, "<folder>: <folders it may include>" a line, is written by src/CMakeLists.txt
# from the libraries' own link lines.
#
#   cmake -DSRC=<source folder> -DTABLE=<layers.txt> -P layer_includes.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SRC OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSRC=<source folder> -DTABLE=<layer table> -P layer_includes.cmake")
endif()

file(STRINGS "${TABLE}" rows)
set(layers)
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^([a-z_]+): (.*)$")
    message(FATAL_ERROR "${TABLE}: not a layer line: ${row}")
  endif()
  list(APPEND layers ${CMAKE_MATCH_1})
  string(REPLACE " " ";" allowed_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

set(wrong 0)
# A folder of its own under the sources is a layer, and must be placed.
file(GLOB entries RELATIVE "${SRC}" "${SRC}/*")
foreach(e IN LISTS entries)
  if(IS_DIRECTORY "${SRC}/${e}" AND NOT e IN_LIST layers)
    message("${e}/ is no layer: give it a place in src/CMakeLists.txt")
    math(EXPR wrong "${wrong} + 1")
  endif()
endforeach()

foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${SRC}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(inc IN LISTS includes)
      string(REGEX MATCH "[<\"][^>\"]*[>\"]" name "${inc}")
      if(name MATCHES "^\"([a-z_]+)/")
        if(CMAKE_MATCH_1 IN_LIST layers AND NOT CMAKE_MATCH_1 IN_LIST allowed_${layer})
          list(JOIN allowed_${layer} " " may)
          message("${f} includes ${name}: ${layer}/ may include ${may}")
          math(EXPR wrong "${wrong} + 1")
        endif()
      elseif(name MATCHES "^<(SDL|SDL2/|GL/|GLES|EGL/|epoxy/|emscripten|imgui|backends/imgui)" AND NOT layer STREQUAL "desktop")
        message("${f} includes ${name}: only desktop/ talks to SDL, OpenGL, Dear ImGui and the browser")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) against the layers")
endif()
message("every include follows the layers")
