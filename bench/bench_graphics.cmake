# The graphics benches drive the context through the recording device of the graphics tests.
set(bench_graphics_textLayout_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_graphics ${CMAKE_SOURCE_DIR}/tests)
