# Run after a test program is linked: lists its tests and writes its CTest entries. Consecutive
# suites share one process (--gtest_filter=A.*:B.*:...) up to TESTS_PER_PROCESS tests: under the
# sanitizers a process start costs more than most suites' tests, so one entry per suite spent most
# of the test phase starting processes. A suite that must begin in a fresh process (global state set
# once per process, such as an opened display) is named in the program's PROCESS_PER_SUITE list and
# gets an entry of its own; a suite whose tests each need a fresh process is named in
# PROCESS_PER_TEST and gets one entry per test. The entries of a suite named in LONG_SUITES get a
# high cost, which CTest starts first. A failing entry's output names the failed tests.
# With a SHUFFLE_SEED every process runs its tests in the order that seed gives (GoogleTest prints
# the seed first), so a test that relies on what an earlier one left behind fails with its name.
#
#   cmake -DSETTINGS=<file setting PROGRAM, TEST_PREFIX, OUTPUT, WORKING_DIRECTORY, ENVIRONMENT,
#         PROCESS_PER_SUITE, PROCESS_PER_TEST, LONG_SUITES and SHUFFLE_SEED> -P register_suites.cmake
cmake_minimum_required(VERSION 3.18)
include("${SETTINGS}")
set(TESTS_PER_PROCESS 60)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}): ${errors}")
endif()

set(order "")
if(NOT SHUFFLE_SEED STREQUAL "")
  set(order " --gtest_shuffle --gtest_random_seed=${SHUFFLE_SEED}")
endif()

set(script "")
# One CTest entry named <prefix>.<name> running the tests the filter selects; its suite's.
function(add_entry name filter suite)
  set(cost "")
  # A grouped entry has no suite; an empty name would count as a member of an empty list.
  if(NOT suite STREQUAL "" AND suite IN_LIST LONG_SUITES)
    set(cost " COST 1000")
  endif()
  string(APPEND script
    "add_test([=[${TEST_PREFIX}.${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${filter}]=]${order})\n"
    "set_tests_properties([=[${TEST_PREFIX}.${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\""
    " ENVIRONMENT [=[${ENVIRONMENT}]=]${cost})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# The group of shared suites being filled: its first and last suite, its filter and test count.
set(group_first "")
set(group_last "")
set(group_filter "")
set(group_tests 0)
macro(close_group)
  if(NOT group_first STREQUAL "")
    if(group_first STREQUAL group_last)
      add_entry("${group_first}" "${group_filter}" "")
    else()
      add_entry("${group_first}..${group_last}" "${group_filter}" "")
    endif()
  endif()
  set(group_first "")
  set(group_filter "")
  set(group_tests 0)
endmacro()

# The listing, as (suite, test count) pairs in the program's order.
set(suites "")
set(suite "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  ([^ #]+)")
    math(EXPR count_${suite} "${count_${suite}} + 1")
    if(suite IN_LIST PROCESS_PER_TEST)
      list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()

foreach(suite IN LISTS suites)
  if(suite IN_LIST PROCESS_PER_TEST)
    foreach(test IN LISTS tests_${suite})
      add_entry("${suite}.${test}" "${suite}.${test}" "${suite}")
    endforeach()
  elseif(suite IN_LIST PROCESS_PER_SUITE)
    add_entry("${suite}" "${suite}.*" "${suite}")
  else()
    math(EXPR after "${group_tests} + ${count_${suite}}")
    if(group_tests GREATER 0 AND after GREATER TESTS_PER_PROCESS)
      close_group()
    endif()
    if(group_first STREQUAL "")
      set(group_first "${suite}")
      set(group_filter "${suite}.*")
    else()
      string(APPEND group_filter ":${suite}.*")
    endif()
    set(group_last "${suite}")
    math(EXPR group_tests "${group_tests} + ${count_${suite}}")
  endif()
endforeach()
close_group()
file(WRITE "${OUTPUT}" "${script}")
