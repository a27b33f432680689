# Run as a script after a test program is built: writes LIST_FILE with one
# add_test per suite that PROGRAM --gtest_list_tests names.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${result}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(out "")
foreach(line IN LISTS lines)
  # Suite lines start in column 0 and end in '.', before any "  # ..." note.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND out
      "add_test([==[${TARGET}:${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${TARGET}:${suite}]==] PROPERTIES ENVIRONMENT \"\${orvo_suite_environment}\")\n")
  endif()
endforeach()
file(WRITE "${LIST_FILE}" "${out}")
