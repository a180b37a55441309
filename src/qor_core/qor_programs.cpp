/*
 * Holds a program as two strings, a name and a content, and copies, reads and writes them on top
 * of the Object level. Each level calls the one below it first and, when reading or writing, stops
 * at the first failure. The program kinds at the end add no data of their own: their copy, read
 * and write calls all forward to Program, so a change to its serialized form changes theirs too.
 */
#include "qor_programs.h"

#include "qor_serializedField.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(nameKey, "name")
QOR_SERIALIZED_KEY(contentKey, "content")

} // namespace

// ---- Program

QOR_DEFINE_COMPANION_LIFETIME(Program, program)

QOR_DEFINE_OBJECT_CLASS_IDENTITY(Program, Object, IProgram, QOR_PROGRAM_CLASS_GUID)

void Program::release_This()
{
    m_name.clear();
    m_content.clear();
}

void Program::copy_Backwards(const Program* p_src)
{
    QOR_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_name = p_src->m_name;
    m_content = p_src->m_content;
}

// Reading does not clear first.
bool_t Program::readSerialized(IDeserializer* deserializer) { return Program::readSerialized_Backwards(deserializer); }

bool_t Program::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!Object::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    // The value of found is not examined, so only a false return ends the read. A failure at the
    // content leaves the name already read in place.
    if (!deserializer->readSingleStringVariable(nameKey(), found, m_name, nullptr)) return 0;
    return deserializer->readSingleStringVariable(contentKey(), found, m_content, nullptr);
}

bool_t Program::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag)
{
    if (!Object::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    // The header pass announces both fields and writes no values; headerFlag is handed through
    // both calls.
    if (headerPass) {
        if (!serializer->writeHeaderSingleStringVariable(nameKey(), m_name, headerFlag)) return 0;
        return serializer->writeHeaderSingleStringVariable(contentKey(), m_content, headerFlag);
    }
    const bool_t binary = serializer->isBinaryFormat();
    // A text format takes two calls: the property pass writes the name and returns, the other pass
    // writes the content. A binary format writes both in a single call, name first, the order in
    // which reading asks for them.
    if (propertyPass || binary) {
        if (!serializer->writeSingleStringVariable(nameKey(), m_name, 1, nullptr)) return 0;
        if (!binary) return 1;
    }
    return serializer->writeSingleStringVariable(contentKey(), m_content, 0, nullptr);
}

// The reference is to the member itself, so a later setName, copy or read shows through it.
const String& Program::getName() const { return m_name; }

void Program::setName(const String& name) { m_name = name; }

const String& Program::getContent() const { return m_content; }

void Program::setContent(const String& content) { m_content = content; }

ProgramReserved* Program::getProgramReserved() const { return m_programReserved; }

// ---- the kinds: the program level under an identity of their own

#define QOR_DEFINE_PROGRAM_KIND(Class, member, Interface, classGUID) \
    QOR_DEFINE_COMPANION_LIFETIME(Class, member) \
    QOR_DEFINE_OBJECT_CLASS_IDENTITY(Class, Program, Interface, classGUID) \
    bool_t Class::readSerialized(IDeserializer* deserializer) { return Class::readSerialized_Backwards(deserializer); } \
    void Class::copy_Backwards(const Class* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        Program::copy_Backwards(p_src); \
    } \
    bool_t Class::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return Program::readSerialized_Backwards(deserializer); \
    } \
    bool_t Class::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                            bool_t& headerFlag) \
    { \
        return Program::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag); \
    } \
    Class##Reserved* Class::get##Class##Reserved() const { return m_##member##Reserved; }
QOR_PROGRAM_KINDS(QOR_DEFINE_PROGRAM_KIND)
#undef QOR_DEFINE_PROGRAM_KIND

} // namespace qor
