set(TEST_LIBRARIES qor_shader)
