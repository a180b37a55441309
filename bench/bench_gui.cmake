# The frame bench runs the real layout engine of the engine module over the recording device and
# the event window of the graphics and GUI tests (header-only, over the GoogleTest headers).
find_package(GTest REQUIRED)
set(bench_gui_frame_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_gui ${QOR_BENCH_TEST_HELPER_INCLUDES})
set(bench_gui_frame_LIBRARIES qor_engine GTest::gtest)
