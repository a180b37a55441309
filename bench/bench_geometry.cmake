# The path benches compare with cairo's path API.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
set(bench_geometry_path_LIBRARIES PkgConfig::CAIRO)
