# The Vulkan 2D bench draws beside the cairo device, opens its own X window and lays its text out with
# the system module's fonts.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_BENCH_VULKAN_X11 REQUIRED IMPORTED_TARGET x11)
set(bench_lib_vulkan_draw_LIBRARIES qor_lib_cairo qor_system PkgConfig::QOR_BENCH_VULKAN_X11)
