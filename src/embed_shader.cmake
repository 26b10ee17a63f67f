# Turns one GLSL file into a header with the file as a string constant, so that shaders are
# files of their own in the sources and yet part of the executable. The comment lines at the top
# of the file, before its #version line, are for the file's reader and are left out: the string
# starts at #version, as the program builder and the driver need. The stored program binaries are
# keyed by the string, so an edited shader is compiled afresh.
#
#   cmake -DIN=<shader file> -DOUT=<header> -DNAME=<constant> -P embed_shader.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT IN OR NOT OUT OR NOT NAME)
  message(FATAL_ERROR "usage: cmake -DIN=<shader> -DOUT=<header> -DNAME=<constant> -P embed_shader.cmake")
endif()

file(READ "${IN}" text)
string(FIND "${text}" "#version" start)
if(start LESS 0)
  message(FATAL_ERROR "${IN}: no #version line")
endif()
string(SUBSTRING "${text}" 0 ${start} above)
string(REGEX REPLACE "(//[^\n]*)?\n" "" leftover "${above}")
if(NOT leftover STREQUAL "")
  message(FATAL_ERROR "${IN}: only comment lines may come before #version")
endif()
string(SUBSTRING "${text}" ${start} -1 source)
string(FIND "${source}" ")glsl\"" clash)
if(NOT clash LESS 0)
  message(FATAL_ERROR "${IN}: holds the literal's closing )glsl\"")
endif()

get_filename_component(shown "${IN}" NAME)
set(header "// Made by the build from the shader file ${shown}: edit that file, not this one.
#pragma once

namespace rr::shaders {

inline constexpr char ${NAME}[] = R\"glsl(${source})glsl\";

}  // namespace rr::shaders
")
file(WRITE "${OUT}" "${header}")
