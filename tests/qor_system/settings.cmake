# The glyph and grabber tests create the picture module's images by name; FreeType is the oracle of
# the glyph tests and Xlib/XTest drive the window and input tests.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_SYSTEM_TEST_PLATFORM REQUIRED IMPORTED_TARGET x11 xtst freetype2)
set(TEST_LIBRARIES PkgConfig::QOR_SYSTEM_TEST_PLATFORM)
if(TARGET qor_picture)
  list(APPEND TEST_LIBRARIES qor_picture)
endif()
# The font-scan fixtures are copied from the packaged TrueType files.
list(APPEND TEST_ENVIRONMENT "QOR_TEST_FONT_FOLDER=/usr/share/fonts/truetype/liberation")
# The grabber suites start X servers of their own, which the module's display must not yet know.
set(PROCESS_PER_SUITE GrabberDepth24 GrabberDepth16)
