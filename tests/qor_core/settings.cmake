# The GUI wrapper test expands the GUI interfaces' operation lists with file-scope macros of its own.
set(COMPILED_ALONE test_guiWrappers.cpp)
