# orvo_library(name DIR dir [PATTERN glob] [PUBLIC_DEPS ...] [DEPS ...]): a
# static library of every .cpp in one folder (or of those matching PATTERN).
# Each layer is one folder, so new files join their layer without editing a
# list. DEPS are private: a user of the layer does not get their include paths,
# so it cannot reach past the layer. PUBLIC_DEPS are those the layer's own
# headers include.
function(orvo_library name)
  cmake_parse_arguments(ARG "" "DIR;PATTERN" "PUBLIC_DEPS;DEPS" ${ARGN})
  if(NOT ARG_PATTERN)
    set(ARG_PATTERN "*.cpp")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/${ARG_PATTERN})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  else()
    # A layer whose first file has not been written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
  endif()
endfunction()

# orvo_embed(target var file): compiles the bytes of a file into the target as
# `extern const unsigned char var[]; extern const unsigned long var_size;`.
function(orvo_embed target var file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${var}.c)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DVAR=${var}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# orvo_archive_image(OUTPUT file DIR dir): packs the tree under dir into the
# asset archive `file` while the project builds. Like any custom command's
# output, the file is only made for a target of the same CMakeLists.txt that
# uses it (a source, an orvo_embed, or an add_custom_target's DEPENDS).
function(orvo_archive_image)
  cmake_parse_arguments(ARG "" "OUTPUT;DIR" "" ${ARGN})
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${ARG_DIR}/*)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND orvo_archive_pack ${ARG_DIR} ${ARG_OUTPUT}
    DEPENDS orvo_archive_pack ${inputs}
    VERBATIM)
endfunction()

# orvo_forbid_includes(target LAYER name DIR dir FORBIDDEN regex): before
# `target` compiles, fails the build when a file in `dir` (and below)
# includes a header matching `regex` (orvo_check_includes.cmake).
function(orvo_forbid_includes target)
  cmake_parse_arguments(ARG "" "LAYER;DIR;FORBIDDEN" "" ${ARGN})
  add_custom_target(${target}_includes
    COMMAND ${CMAKE_COMMAND} -DLAYER=${ARG_LAYER} -DDIR=${ARG_DIR} -DFORBIDDEN=${ARG_FORBIDDEN}
            -P ${PROJECT_SOURCE_DIR}/cmake/orvo_check_includes.cmake
    VERBATIM)
  add_dependencies(${target} ${target}_includes)
endfunction()

# What GL-free code must not include: windows, GL, sound devices and the
# kit's SDL rooms.
set(ORVO_GL_FREE_FORBIDDEN "SDL|GL/|GLES|epoxy/|AL/|al\\.h|alc\\.h|kit/sdl/")
