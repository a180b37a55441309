# Peers of the picture benches: pixman for pixel conversion, libyuv for the YUV kernels, libpng and
# libjpeg for the exports (the bench package list of scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(QOR_BENCH_LIBPNG REQUIRED IMPORTED_TARGET libpng)
set(bench_picture_convert_LIBRARIES PkgConfig::QOR_BENCH_PIXMAN PkgConfig::QOR_BENCH_LIBPNG yuv jpeg)
