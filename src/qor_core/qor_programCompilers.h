// The compiler, program binary parser, program writers and executors of the core language base:
// identity, lifecycle and copying only, for the language and shader modules to extend through their
// wrappers. The executors store nothing and report failure or that nothing was found.
#ifndef QOR_CORE_PROGRAM_COMPILERS_H
#define QOR_CORE_PROGRAM_COMPILERS_H

#include "qor_api_program.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_object.h"
#include "qor_parser.h"
#include "qor_writer.h"

// (class, companion member stem, base class, interface, class GUID, how copy_Backwards copies the
// base: the object level only, or the base class's whole chain), bases first.
#define QOR_PROGRAM_TOOL_CLASSES(X) \
    X(ProgramCompiler, programCompiler, Object, IProgramCompiler, QOR_PROGRAM_COMPILER_CLASS_GUID, \
      QOR_COPY_OBJECT_LEVEL) \
    X(ProgramBinaryParser, programBinaryParser, BinaryParser, IProgramBinaryParser, \
      QOR_PROGRAM_BINARY_PARSER_CLASS_GUID, QOR_COPY_OBJECT_LEVEL) \
    X(ProgramBinaryWriter, programBinaryWriter, BinaryWriter, IProgramBinaryWriter, \
      QOR_PROGRAM_BINARY_WRITER_CLASS_GUID, QOR_COPY_OBJECT_LEVEL) \
    X(ProgramTextWriter, programTextWriter, TextWriter, IProgramTextWriter, QOR_PROGRAM_TEXT_WRITER_CLASS_GUID, \
      QOR_COPY_OBJECT_LEVEL) \
    X(Executor, executor, Object, IExecutor, QOR_EXECUTOR_CLASS_GUID, QOR_COPY_OBJECT_LEVEL) \
    X(ASTExecutor, astExecutor, Executor, IASTExecutor, QOR_AST_EXECUTOR_CLASS_GUID, QOR_COPY_BASE_CHAIN) \
    X(RuntimeASTExecutor, runtimeASTExecutor, ASTExecutor, IRuntimeASTExecutor, \
      QOR_RUNTIME_AST_EXECUTOR_CLASS_GUID, QOR_COPY_BASE_CHAIN) \
    X(ProgramExecutor, programExecutor, Executor, IProgramExecutor, QOR_PROGRAM_EXECUTOR_CLASS_GUID, \
      QOR_COPY_BASE_CHAIN)

namespace qor {

#define QOR_DECLARE_PROGRAM_TOOL_RESERVED(Class, member, Base, Interface, classGUID, COPY_BASE) \
    QOR_DECLARE_LIFECYCLE_RESERVED(Class##Reserved, Class, Interface)
QOR_PROGRAM_TOOL_CLASSES(QOR_DECLARE_PROGRAM_TOOL_RESERVED)
#undef QOR_DECLARE_PROGRAM_TOOL_RESERVED

// Reading and writing are the base's (the object level). The executor level adds the executor
// defaults, shared by every executor.
#define QOR_DECLARE_PROGRAM_TOOL(Class, member, Base, Interface, classGUID, COPY_BASE) \
    class Class : public Base, public virtual Interface { \
    public: \
        Class(); \
        ~Class() override; \
        \
        QOR_DECLARE_OBJECT_LIFECYCLE_IDENTITY() \
        QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_##Class \
        Class##Reserved* get##Class##Reserved() const override; \
        \
        void init_This() {} \
        void release_This() {} \
        void copy_Backwards(const Class* p_src); \
        \
        Class##Reserved* m_##member##Reserved; \
        \
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };

// Own operations beyond the companion getter; only the executor level has any.
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_ProgramCompiler
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_ProgramBinaryParser
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_ProgramBinaryWriter
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_ProgramTextWriter
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_Executor \
    bool_t insertMethod(const MethodInfo& method) override; \
    bool_t removeMethod(const String& name) override; \
    const MethodInfo* getMethod(const String& name) const override; \
    void clearMethods() override; \
    const MethodInfo* getMethodFromBuild(const String& name) const override; \
    bool_t build() override; \
    bool_t exec() override;
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_ASTExecutor
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_RuntimeASTExecutor
#define QOR_DECLARE_PROGRAM_TOOL_OPERATIONS_OF_ProgramExecutor

QOR_PROGRAM_TOOL_CLASSES(QOR_DECLARE_PROGRAM_TOOL)
#undef QOR_DECLARE_PROGRAM_TOOL

} // namespace qor

#endif
