# The exit-status tests run the built executable; the replay test replays the generated page and
# events (the generator's layout tells it what to expect) on the cairo device.
# The both-devices check draws the generated page through cairo and, on an X window, through Vulkan.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PALLIMEX_TEST_PLATFORM REQUIRED IMPORTED_TARGET x11)
set(TEST_LIBRARIES pallimex_executable pallimex_test_pages qor_lib_cairo qor_lib_vulkan qor_engine qor_physics
    PkgConfig::PALLIMEX_TEST_PLATFORM)
# The leak report leaves out cairo's caches and the Vulkan driver's own blocks: one suppressions file
# made of both lists. (The path quoted: the sanitizers end a value at a blank.)
set(PALLIMEX_TEST_SUPPRESSION_LISTS ${CMAKE_SOURCE_DIR}/tests/qor_lib_cairo/lsan.supp
    ${CMAKE_SOURCE_DIR}/tests/qor_lib_vulkan/lsan.supp)
set(PALLIMEX_TEST_SUPPRESSIONS "")
foreach(list ${PALLIMEX_TEST_SUPPRESSION_LISTS})
  file(READ ${list} entries)
  string(APPEND PALLIMEX_TEST_SUPPRESSIONS "${entries}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/tests/app_lsan.supp "${PALLIMEX_TEST_SUPPRESSIONS}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PALLIMEX_TEST_SUPPRESSION_LISTS})
list(APPEND TEST_ENVIRONMENT "PALLIMEX_APPLICATION_DIRECTORY=${CMAKE_BINARY_DIR}"
     "LSAN_OPTIONS=suppressions=\"${CMAKE_BINARY_DIR}/tests/app_lsan.supp\"")
cmake_language(DEFER CALL add_dependencies test_app pallimex_test_data)

# The end-to-end runs of the built executable on the generated pages (scripts/run-e2e.sh starts its
# own display).
add_test(NAME e2e.software COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-e2e.sh ${CMAKE_BINARY_DIR} software)
add_test(NAME e2e.gpu COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-e2e.sh ${CMAKE_BINARY_DIR} gpu)
# Both runs write their logs into the one application directory and read back the newest: one at a
# time.
set_tests_properties(e2e.software e2e.gpu PROPERTIES LABELS e2e RESOURCE_LOCK pallimex_application_log)
# Each run replays its page for about a minute on two cores under the sanitizers (the captured frames,
# then the whole recording, the GPU page's on lavapipe), one after the other: the longest chain of the
# suite, started before the long suites (cost 1000). No TIMEOUT, so that a slower machine's run is not
# cut short.
set_tests_properties(e2e.software e2e.gpu PROPERTIES COST 2000)
# The suites that run the executable or replay the whole scenario take longest: each in a process of
# its own, so that they run beside the others; the two longest one process per test, started first.
set(PROCESS_PER_SUITE ExitStatus BothDevices)
set(PROCESS_PER_TEST ScratchApplication PageReplay)
set(LONG_SUITES ScratchApplication PageReplay BothDevices)
# It reads the cairo device's records, whose header brings the X headers.
set(COMPILED_ALONE drawn_texts.cpp)
