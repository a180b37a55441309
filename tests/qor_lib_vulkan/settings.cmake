# The Vulkan tests open X windows (the device's surface) and drive Mesa's lavapipe; the program sets
# the driver environment itself (vulkan_test_environment.cpp).
find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_VULKAN_TEST_PLATFORM REQUIRED IMPORTED_TARGET x11)
set(TEST_LIBRARIES PkgConfig::QOR_VULKAN_TEST_PLATFORM)

# A loader exporting all Vulkan names but two, loaded through the module's library-name seam.
add_library(qor_vulkan_test_loader_stub MODULE ${CMAKE_CURRENT_LIST_DIR}/stub/vulkan_loader_stub.cpp)
target_include_directories(qor_vulkan_test_loader_stub PRIVATE ${CMAKE_SOURCE_DIR}/src/qor_lib_vulkan)
cmake_language(DEFER CALL add_dependencies test_qor_lib_vulkan qor_vulkan_test_loader_stub)
list(APPEND TEST_ENVIRONMENT "QOR_VULKAN_LOADER_STUB=$<TARGET_FILE:qor_vulkan_test_loader_stub>")
# The built shaderc library, of which a test loads a truncated copy.
list(APPEND TEST_ENVIRONMENT "QOR_SHADERC_SHARED=${QOR_SHADERC_SHARED}")

# The shaderc library the module loads must resolve every symbol on its own.
add_test(NAME qor_lib_vulkan.ShadercLibraryLinksCompletely
         COMMAND sh -c "test -f \"$1\" && ! ldd -r \"$1\" 2>&1 | grep -i 'undefined symbol'" ldd-check
                 ${QOR_SHADERC_SHARED})

# Xlib's macros (Complex, Bool, None, ...) would reach every unit of a batch after the first that
# includes the device's function table: each unit is compiled alone.
qor_own_files(COMPILED_ALONE ${CMAKE_CURRENT_LIST_DIR} *.cpp RELATIVE)
