# The GUI wrapper test expands the GUI interfaces' operation lists with file-scope macros of its own;
# the text-document test finds its documents beside its own source file (__FILE__ must stay the
# absolute path CMake gives). The other wrapper tests expand every operation of many interfaces: each
# takes 1.5 to 1.9 GB to compile alone, so that two in one batch would take 4 GB, more than a core's
# share of a laptop's memory.
set(COMPILED_ALONE test_guiWrappers.cpp test_textFormatDocuments.cpp
                   test_interfaceWrappers.cpp test_graphicsWrappers.cpp test_variableWrapper.cpp)
