# The shaders are files of their own beside the code that draws with them (desktop/<room>/shaders/,
# *.vert and *.frag), each made into a header of one string constant at build time: shaders/sky.vert
# becomes "desktop/<room>/shaders/sky.vert.h" with rr::shaders::kSkyVert. Used by the desktop build
# (src/CMakeLists.txt) and the browser build (web/CMakeLists.txt).
#
#   rigrun_shader_headers(<out var> <the src folder> <folder of generated headers>)
# sets <out var> to the headers, for a target's sources.
function(rigrun_shader_headers out src generated)
  file(GLOB_RECURSE shader_files CONFIGURE_DEPENDS "${src}/desktop/*.vert" "${src}/desktop/*.frag")
  set(headers)
  foreach(shader IN LISTS shader_files)
    file(RELATIVE_PATH rel "${src}" "${shader}")
    get_filename_component(stem "${shader}" NAME_WE)
    get_filename_component(kind "${shader}" LAST_EXT)
    string(SUBSTRING "${stem}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${stem}" 1 -1 rest)
    if(kind STREQUAL ".vert")
      set(name "k${first}${rest}Vert")
    else()
      set(name "k${first}${rest}Frag")
    endif()
    set(header "${generated}/${rel}.h")
    add_custom_command(OUTPUT "${header}"
      COMMAND ${CMAKE_COMMAND} -DIN=${shader} -DOUT=${header} -DNAME=${name} -P "${src}/embed_shader.cmake"
      DEPENDS "${shader}" "${src}/embed_shader.cmake"
      COMMENT "Embedding ${rel}" VERBATIM)
    list(APPEND headers "${header}")
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
