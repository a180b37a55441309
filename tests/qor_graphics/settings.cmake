set(TEST_LIBRARIES qor_picture qor_project qor_engine)
