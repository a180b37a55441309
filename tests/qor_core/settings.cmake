# The GUI wrapper test expands the GUI interfaces' operation lists with file-scope macros of its own.
# The other wrapper tests expand every operation of many interfaces: each takes 1.5 to 1.9 GB to
# compile alone, so that two in one batch would take 4 GB, more than a core's share of a laptop's
# memory.
set(COMPILED_ALONE test_guiWrappers.cpp test_interfaceWrappers.cpp test_graphicsWrappers.cpp test_variableWrapper.cpp)
