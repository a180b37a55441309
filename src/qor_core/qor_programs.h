// qor::Program and its two kinds qor::BinaryProgram and qor::TextProgram: a named program kept as
// one content text. The kinds hold, copy and serialize the same data as the base and differ only in
// identity, so the language and shader modules can tell a source text from compiled code.
#ifndef QOR_CORE_PROGRAMS_H
#define QOR_CORE_PROGRAMS_H

#include "qor_api_program.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_object.h"

// The kinds of program: (class, companion member stem, interface, class GUID).
#define QOR_PROGRAM_KINDS(X) \
    X(BinaryProgram, binaryProgram, IBinaryProgram, QOR_BINARY_PROGRAM_CLASS_GUID) \
    X(TextProgram, textProgram, ITextProgram, QOR_TEXT_PROGRAM_CLASS_GUID)

namespace qor {

QOR_DECLARE_BACKWARDS_RESERVED(ProgramReserved, Program, IProgram)
#define QOR_DECLARE_PROGRAM_KIND_RESERVED(Class, member, Interface, classGUID) \
    QOR_DECLARE_BACKWARDS_RESERVED(Class##Reserved, Class, Interface)
QOR_PROGRAM_KINDS(QOR_DECLARE_PROGRAM_KIND_RESERVED)
#undef QOR_DECLARE_PROGRAM_KIND_RESERVED

class Program : public Object, public virtual IProgram {
public:
    Program();
    ~Program() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IPROGRAM_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This() {}
    void release_This();
    void copy_Backwards(const Program* p_src);
    // Reads onto the current state: a variable the data lacks keeps its value.
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    // "name" as an attribute (property pass, or the single binary pass), then "content".
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    String m_name;
    String m_content;
    ProgramReserved* m_programReserved;

private:
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

// A kind adds its identity and companion to the program level, and nothing else.
#define QOR_DECLARE_PROGRAM_KIND(Class, member, Interface, classGUID) \
    class Class : public Program, public virtual Interface { \
    public: \
        Class(); \
        ~Class() override; \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        Class##Reserved* get##Class##Reserved() const override; \
        \
        void init_This() {} \
        void release_This() {} \
        void copy_Backwards(const Class* p_src); \
        bool_t readSerialized_Backwards(IDeserializer* deserializer); \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag); \
        \
        Class##Reserved* m_##member##Reserved; \
        \
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };
QOR_PROGRAM_KINDS(QOR_DECLARE_PROGRAM_KIND)
#undef QOR_DECLARE_PROGRAM_KIND

} // namespace qor

#endif
