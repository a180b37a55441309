# Peer libraries of the core's benches (included by bench/CMakeLists.txt).
set(bench_core_qbf_LIBRARIES PkgConfig::MSGPACK)
set(bench_core_base64_LIBRARIES OpenSSL::Crypto)
set(bench_core_textFormats_LIBRARIES PkgConfig::PUGIXML)
set(bench_core_textFormats_INCLUDES ${RAPIDJSON_INCLUDE_DIR})
