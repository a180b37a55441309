set(TEST_LIBRARIES qor_gui qor_engine)
