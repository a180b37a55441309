# The layout walks the project module's real elements, scenes, templates and instances.
set(TEST_LIBRARIES qor_project)
