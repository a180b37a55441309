# The graphics benches drive the context through the recording device of the graphics tests.
set(bench_graphics_textLayout_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_graphics ${QOR_BENCH_TEST_HELPER_INCLUDES})
# The engine's synchronisation bench uses the recording context of the graphics tests, over the
# resources handler of the engine module.
set(bench_graphics_engineSync_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_graphics ${QOR_BENCH_TEST_HELPER_INCLUDES})
set(bench_graphics_engineSync_LIBRARIES qor_engine)
# The scene bench records into the recording device of the graphics tests, over the resources
# handler of the engine module.
set(bench_graphics_drawScene_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_graphics ${QOR_BENCH_TEST_HELPER_INCLUDES})
set(bench_graphics_drawScene_LIBRARIES qor_engine)
