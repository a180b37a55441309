set(TEST_LIBRARIES qor_gui qor_engine qor_lib_cairo)
# The skins' rendering check draws with the cairo device; cairo, fontconfig, pixman and FreeType keep
# caches for the life of the process. (The path quoted: the sanitizers end a value at a blank.)
list(APPEND TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=\"${CMAKE_SOURCE_DIR}/tests/qor_lib_cairo/lsan.supp\"")
