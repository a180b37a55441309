# The cairo tests start the system module for its fonts (FreeType, the oracle of the glyph tests)
# and open windows through Xlib.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_CAIRO_TEST_PLATFORM REQUIRED IMPORTED_TARGET x11 freetype2)
set(TEST_LIBRARIES qor_system PkgConfig::QOR_CAIRO_TEST_PLATFORM)

# A library exporting only a prefix of the cairo names, loaded through the module's name-list seam.
add_library(qor_cairo_test_prefix_stub MODULE ${CMAKE_CURRENT_LIST_DIR}/stub/cairo_prefix_stub.cpp)
target_include_directories(qor_cairo_test_prefix_stub PRIVATE ${CMAKE_SOURCE_DIR}/src/qor_lib_cairo)
cmake_language(DEFER CALL add_dependencies test_qor_lib_cairo qor_cairo_test_prefix_stub)
list(APPEND TEST_ENVIRONMENT "QOR_CAIRO_PREFIX_STUB=$<TARGET_FILE:qor_cairo_test_prefix_stub>")

# cairo, fontconfig, pixman and FreeType keep caches for the life of the process. (The path quoted:
# the sanitizers end a value at a blank.)
list(APPEND TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=\"${CMAKE_CURRENT_LIST_DIR}/lsan.supp\"")
