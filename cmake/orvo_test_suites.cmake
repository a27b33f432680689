# orvo_test_suites(target [ENVIRONMENT var=value...]): one ctest entry per
# GoogleTest suite of a test program, named "<target>:<suite>". A suite whose
# name ends in "Window" needs a real window: it runs under xvfb-run.
#
# A process per test would spend most of its time loading shared libraries; a
# process per suite runs many tests while a failure still names its suite (and
# the output its test). The suites are listed after each build of the program,
# so new tests need no CMake change.
find_program(ORVO_XVFB_RUN xvfb-run REQUIRED)

function(orvo_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DTARGET=${target}
            -DLIST_FILE=${list_file} -DXVFB_RUN=${ORVO_XVFB_RUN} -P ${PROJECT_SOURCE_DIR}/cmake/orvo_list_suites.cmake
    VERBATIM)
  file(WRITE "${include_file}"
       "set(orvo_suite_environment [==[${ARG_ENVIRONMENT}]==])\n"
       "if(EXISTS [==[${list_file}]==])\n"
       "  include([==[${list_file}]==])\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
