# Run as a script before a layer is compiled: fails when a source file in DIR
# (and below), or one of the FILES, includes a header that matches FORBIDDEN
# (a regular expression).
# Private dependencies keep SDL's include path from the engine, but GL and
# OpenAL headers sit on the compiler's default path: this check covers them.
set(sources ${FILES})
if(DIR)
  file(GLOB_RECURSE in_dir "${DIR}/*.cpp" "${DIR}/*.h")
  list(APPEND sources ${in_dir})
endif()
set(offenders "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${FORBIDDEN})")
  if(lines)
    list(APPEND offenders "${source}: ${lines}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "${LAYER} must not include these headers:\n  ${text}")
endif()
