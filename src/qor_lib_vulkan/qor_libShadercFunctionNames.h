// The shaderc entry points the lib_shaderc module resolves at start-up, in resolution order, as an
// X-macro list of bare names.
#ifndef QOR_LIB_VULKAN_LIB_SHADERC_FUNCTION_NAMES_H
#define QOR_LIB_VULKAN_LIB_SHADERC_FUNCTION_NAMES_H

// Expands a macro given as X once for each shaderc entry point, so that declarations, definitions,
// lookups and resets of the function pointers all come from one list. The expansions follow each
// other with nothing between them, so X must bring its own semicolon or be a full statement. A
// name added here needs a declaration in shaderc's header, since the pointer's type is taken from
// it, and must be exported by the library opened at run time, because start-up fails at the first
// name it cannot resolve. Each entry but the last ends in a backslash that continues the macro.
#define QOR_SHADERC_FUNCTIONS(X) \
    X(shaderc_compiler_initialize) \
    X(shaderc_compiler_release) \
    X(shaderc_compile_options_initialize) \
    X(shaderc_compile_options_clone) \
    X(shaderc_compile_options_release) \
    X(shaderc_compile_options_add_macro_definition) \
    X(shaderc_compile_options_set_source_language) \
    X(shaderc_compile_options_set_generate_debug_info) \
    X(shaderc_compile_options_set_optimization_level) \
    X(shaderc_compile_options_set_forced_version_profile) \
    X(shaderc_compile_options_set_include_callbacks) \
    X(shaderc_compile_options_set_suppress_warnings) \
    X(shaderc_compile_options_set_target_env) \
    X(shaderc_compile_options_set_target_spirv) \
    X(shaderc_compile_options_set_warnings_as_errors) \
    X(shaderc_compile_options_set_limit) \
    X(shaderc_compile_options_set_auto_bind_uniforms) \
    X(shaderc_compile_options_set_hlsl_io_mapping) \
    X(shaderc_compile_options_set_hlsl_offsets) \
    X(shaderc_compile_options_set_binding_base) \
    X(shaderc_compile_options_set_binding_base_for_stage) \
    X(shaderc_compile_options_set_auto_map_locations) \
    X(shaderc_compile_options_set_hlsl_register_set_and_binding_for_stage) \
    X(shaderc_compile_options_set_hlsl_register_set_and_binding) \
    X(shaderc_compile_options_set_hlsl_functionality1) \
    X(shaderc_compile_options_set_invert_y) \
    X(shaderc_compile_options_set_nan_clamp) \
    X(shaderc_compile_into_spv) \
    X(shaderc_compile_into_spv_assembly) \
    X(shaderc_compile_into_preprocessed_text) \
    X(shaderc_assemble_into_spv) \
    X(shaderc_result_release) \
    X(shaderc_result_get_length) \
    X(shaderc_result_get_num_warnings) \
    X(shaderc_result_get_num_errors) \
    X(shaderc_result_get_compilation_status) \
    X(shaderc_result_get_bytes) \
    X(shaderc_result_get_error_message) \
    X(shaderc_get_spv_version) \
    X(shaderc_parse_version_profile)

#endif
