# The GUI wrapper test expands the GUI interfaces' operation lists with file-scope macros of its own;
# the text-document test finds its documents beside its own source file (__FILE__ must stay the
# absolute path CMake gives).
set(COMPILED_ALONE test_guiWrappers.cpp test_textFormatDocuments.cpp)
