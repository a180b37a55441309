set(TEST_LIBRARIES qor_shader)

# The parser tests find their corpus beside their own source file (__FILE__ must stay the absolute
# path CMake gives).
set(COMPILED_ALONE test_ansiCParser.cpp test_ansiCCorpus.cpp)
