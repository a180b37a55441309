# The Vulkan 2D bench draws beside the cairo device, opens its own X window and lays its text out with
# the system module's fonts.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_BENCH_VULKAN_X11 REQUIRED IMPORTED_TARGET x11)
set(bench_lib_vulkan_draw_LIBRARIES qor_lib_cairo qor_system PkgConfig::QOR_BENCH_VULKAN_X11)

# The reference program draws its quads with nothing of the framework: the Vulkan loader linked
# directly; shaderc is opened at run time from the build's own copy beside the benches (the system's
# library cannot be opened alone, see src/qor_lib_vulkan/CMakeLists.txt).
pkg_check_modules(QOR_BENCH_VULKAN_REFERENCE REQUIRED IMPORTED_TARGET vulkan)
set(bench_vulkanReferenceQuads_LIBRARIES PkgConfig::QOR_BENCH_VULKAN_REFERENCE ${CMAKE_DL_LIBS})
cmake_language(DEFER CALL add_dependencies bench_vulkanReferenceQuads qor_shaderc_shared)
# Its Vulkan structures start from their type tag alone ({VK_STRUCTURE_TYPE_...}), the rest zero.
set(bench_vulkanReferenceQuads_OPTIONS -Wno-missing-field-initializers)
# Its page scene runs the application page's shader programs from their sources.
set(bench_vulkanReferenceQuads_DEFINITIONS QOR_PAGE_SHADERS_DIR="${CMAKE_SOURCE_DIR}/app/shaders")
