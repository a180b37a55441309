# Run after a test program is linked: lists its tests and writes one CTest entry per test suite,
# each running the suite in one process (--gtest_filter=Suite.*). A suite whose tests need a fresh
# process each is split per test by naming it in the program's PROCESS_PER_TEST list.
#
#   cmake -DSETTINGS=<file setting PROGRAM, TEST_PREFIX, OUTPUT, WORKING_DIRECTORY, ENVIRONMENT and
#         PROCESS_PER_TEST> -P register_suites.cmake
cmake_minimum_required(VERSION 3.18)
include("${SETTINGS}")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}): ${errors}")
endif()

set(environment_text "${ENVIRONMENT}")
set(script "")
set(suite "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite IN_LIST PROCESS_PER_TEST)
      string(APPEND script
        "add_test([=[${TEST_PREFIX}.${suite}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${TEST_PREFIX}.${suite}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\""
        " ENVIRONMENT [=[${environment_text}]=])\n")
    endif()
  elseif(line MATCHES "^  ([^ #]+)" AND suite IN_LIST PROCESS_PER_TEST)
    set(name "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script
      "add_test([=[${TEST_PREFIX}.${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${name}]=])\n"
      "set_tests_properties([=[${TEST_PREFIX}.${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\""
      " ENVIRONMENT [=[${environment_text}]=])\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
