# The hit-test bench builds its scenes with the physics tests' helpers (header-only, over the
# GoogleTest headers) and compares the point-in-rect test with cairo's matrix inversion.
find_package(GTest REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
set(bench_physics_hitTest_INCLUDES ${CMAKE_SOURCE_DIR}/tests/qor_physics ${QOR_BENCH_TEST_HELPER_INCLUDES})
set(bench_physics_hitTest_LIBRARIES PkgConfig::CAIRO GTest::gtest)
