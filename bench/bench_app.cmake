# The frame bench draws the generated CPU page through the application's start-up pieces on the cairo
# device (the screen engine's event window and system spies come from the GUI tests' header-only
# support, over the GoogleTest headers) beside cairo drawing the same laid-out shapes directly.
find_package(GTest REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
set(bench_app_frame_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_gui ${QOR_BENCH_TEST_HELPER_INCLUDES})
set(bench_app_frame_LIBRARIES qor_lib_cairo qor_engine qor_physics PkgConfig::CAIRO GTest::gtest)
set(bench_app_frame_DEFINITIONS PALLIMEX_BENCH_APPLICATION_DIRECTORY="${CMAKE_BINARY_DIR}")
