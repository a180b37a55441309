# The layout bench lays out the project module's real elements; the matrix bench compares with
# cairo's matrix functions.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
set(bench_engine_layout_LIBRARIES qor_project PkgConfig::CAIRO)
