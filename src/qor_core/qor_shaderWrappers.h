// Wrappers of the shader module's interfaces, created by registered name. The shaderc compiler of
// the Vulkan back end derives from WShaderProgramCompiler: it calls initObjectInterface in its
// constructor, replaces getBuildBinary and compile, and lets the wrapper forward the rest.
#ifndef QOR_CORE_SHADER_WRAPPERS_H
#define QOR_CORE_SHADER_WRAPPERS_H

#include "qor_api_shader.h"
#include "qor_parserWrappers.h"

// (name without W/I, base wrapper, operation list of the level, lifecycle members).
#define QOR_SHADER_WRAPPERS(X) \
    X(ShaderBinaryProgram, WProgram, QOR_ISHADER_BINARY_PROGRAM_OPERATIONS, QOR_DEFERRED_WRAPPER_SERIALIZABLE) \
    X(ShaderTextProgram, WProgram, QOR_ISHADER_TEXT_PROGRAM_OPERATIONS, QOR_DEFERRED_WRAPPER_SERIALIZABLE) \
    X(ShaderProgramCompiler, WProgramCompiler, QOR_ISHADER_PROGRAM_COMPILER_OPERATIONS, QOR_DEFERRED_WRAPPER_COPY)

namespace qor {

#define QOR_DECLARE_SHADER_WRAPPER(Name, Base, OPERATIONS, LEVELS) \
    class W##Name : public Base, public virtual I##Name { \
    public: \
        QOR_WRAPPER_CLASS_BODY(W##Name, Base, Name, qor_createObjectFromAssociatedName<qor::I##Name>(), OPERATIONS) \
        LEVELS(W##Name, Name) \
    };
QOR_SHADER_WRAPPERS(QOR_DECLARE_SHADER_WRAPPER)
#undef QOR_DECLARE_SHADER_WRAPPER

} // namespace qor

#endif
