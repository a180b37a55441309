# zlib's header defines FAR, an enumerator of the anchored layout types.
set(COMPILED_ALONE test_compress.cpp)
