set(TEST_LIBRARIES qor_gui)
