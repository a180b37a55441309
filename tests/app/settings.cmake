# The exit-status tests run the built executable; the replay test replays the generated page and
# events (the generator's layout tells it what to expect) on the cairo device.
set(TEST_LIBRARIES pallimex_executable pallimex_test_pages qor_lib_cairo qor_engine qor_physics)
list(APPEND TEST_ENVIRONMENT "PALLIMEX_APPLICATION_DIRECTORY=${CMAKE_BINARY_DIR}"
     "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/qor_lib_cairo/lsan.supp")
cmake_language(DEFER CALL add_dependencies test_app pallimex_test_data)

# The end-to-end runs of the built executable on the generated pages (scripts/run-e2e.sh starts its
# own display).
add_test(NAME e2e.software COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-e2e.sh ${CMAKE_BINARY_DIR} software)
add_test(NAME e2e.gpu COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-e2e.sh ${CMAKE_BINARY_DIR} gpu)
# Both runs write their logs into the one application directory and read back the newest: one at a
# time.
set_tests_properties(e2e.software e2e.gpu PROPERTIES LABELS e2e RESOURCE_LOCK pallimex_application_log)
# The suites that run the executable or replay the whole scenario take longest: each in a process of
# its own, so that they run beside the others.
set(PROCESS_PER_SUITE ScratchApplication PageReplay ExitStatus)
