# The frame bench runs the real layout engine of the engine module over the recording device and
# the event window of the graphics and GUI tests (header-only, over the GoogleTest headers).
find_package(GTest REQUIRED)
set(bench_gui_frame_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_gui ${CMAKE_SOURCE_DIR}/tests)
set(bench_gui_frame_LIBRARIES qor_engine GTest::gtest)
