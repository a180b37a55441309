# The harnesses of tests/fuzz and the libraries each links, shared by the libFuzzer build
# (tests/fuzz/CMakeLists.txt) and the replay in the test build (tests/fuzz/replay).
# fuzz_<module>_<name>.cpp links qor_<module> (fuzz_picture_imageFile.cpp links qor_picture);
# every other harness links qor_core. A harness that needs more sets QOR_FUZZ_EXTRA_<harness> here.
qor_own_files(QOR_FUZZ_HARNESS_SOURCES ${CMAKE_CURRENT_LIST_DIR} fuzz_*.cpp CONFIGURE_DEPENDS)
list(REMOVE_ITEM QOR_FUZZ_HARNESS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_seeds.cpp)

foreach(source ${QOR_FUZZ_HARNESS_SOURCES})
  get_filename_component(harness ${source} NAME_WE)
  set(library qor_core)
  foreach(module ${QOR_MODULES})
    string(REGEX REPLACE "^qor_" "" short ${module})
    if(harness MATCHES "^fuzz_${short}_")
      set(library ${module})
    endif()
  endforeach()
  set(QOR_FUZZ_LIBRARIES_${harness} ${library} ${QOR_FUZZ_EXTRA_${harness}})
endforeach()

# What the harnesses share with the unit tests (test holders and fixtures).
set(QOR_FUZZ_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../support)
