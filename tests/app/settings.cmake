# The exit-status tests run the built executable.
set(TEST_LIBRARIES pallimex_executable)
