# Run as a script after a test program is built: writes LIST_FILE with one
# add_test per suite that PROGRAM --gtest_list_tests names; suites named
# "...Window" run under XVFB_RUN. The server is kept from resetting when its
# last client leaves (a box closes, a test ends): on a busy machine a reset
# can outlast the next window's attempts to connect.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${result}")
endif()
# The notes after '#' print parameters, whose brackets and semicolons would
# split or join CMake list items: only names are kept.
string(REGEX REPLACE "#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(out "")
foreach(line IN LISTS lines)
  # Suite lines start in column 0 and end in '.', before any "  # ..." note.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(command "[==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==]")
    if(suite MATCHES "Window$")
      set(command "[==[${XVFB_RUN}]==] -a -s [==[-screen 0 1024x768x24 -noreset]==] ${command}")
    endif()
    string(APPEND out
      "add_test([==[${TARGET}:${suite}]==] ${command})\n"
      "set_tests_properties([==[${TARGET}:${suite}]==] PROPERTIES ENVIRONMENT \"\${orvo_suite_environment}\")\n")
  endif()
endforeach()
file(WRITE "${LIST_FILE}" "${out}")
