# The exit-status tests run the built executable.
set(TEST_LIBRARIES pallimex_executable)

# The end-to-end runs of the built executable on the generated pages (scripts/run-e2e.sh starts its
# own display).
add_test(NAME e2e.software COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-e2e.sh ${CMAKE_BINARY_DIR} software)
set_tests_properties(e2e.software PROPERTIES LABELS e2e)
