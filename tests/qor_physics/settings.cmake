set(TEST_LIBRARIES qor_project)
