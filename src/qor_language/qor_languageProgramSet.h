// The program set shared by the language program compiler and executor: programs kept by name in
// a map of objects that is made on first need and dropped once empty. A class takes it as members
// (QOR_LANGUAGE_PROGRAM_SET_MEMBERS(Class)) and defines its operations with QOR_DEFINE_LANGUAGE_PROGRAM_SET.
#ifndef QOR_LANGUAGE_LANGUAGE_PROGRAM_SET_H
#define QOR_LANGUAGE_LANGUAGE_PROGRAM_SET_H

#include "qor_api_language.h"

// The map from a program's name to the program; it holds one reference to each program and is
// owned by the class (one reference). Null when there are no programs.
#define QOR_LANGUAGE_PROGRAM_SET_MEMBERS(Class) \
    IHashMapOfObjects<String>* m_programs; \
    /* m_programs = a deep clone of the source's map, or null. */ \
    void copyPrograms(const Class* p_src); \
    /* Releases the map (and with it the programs) and forgets it. */ \
    void releasePrograms(); \
    /* The map, made when missing. */ \
    IHashMapOfObjects<String>* ensurePrograms();

#define QOR_DEFINE_LANGUAGE_PROGRAM_SET(Class) \
    void Class::releasePrograms() \
    { \
        if (m_programs != nullptr) m_programs->release(); \
        m_programs = nullptr; \
    } \
    IHashMapOfObjects<String>* Class::ensurePrograms() \
    { \
        if (m_programs == nullptr) m_programs = qor_createObject<IHashMapOfObjects<String> >(); \
        return m_programs; \
    } \
    /* The key is the name at insertion time; an empty or taken name is refused. */ \
    bool_t Class::insertProgram(IProgram* program) \
    { \
        if (program == nullptr || program->getName().m_size <= 1) return 0; \
        IHashMapOfObjects<String>* programs = ensurePrograms(); \
        if (programs == nullptr) return 0; \
        return programs->pushBack(program->getName(), program, nullptr); \
    } \
    bool_t Class::removeProgram(const String& name) \
    { \
        if (m_programs == nullptr || !m_programs->remove(name)) return 0; \
        if (m_programs->isEmpty()) releasePrograms(); \
        return 1; \
    } \
    IProgram* Class::getProgram(bool_t addRef, const String& name) const \
    { \
        if (m_programs == nullptr) return nullptr; \
        auto found = m_programs->findConst(name); \
        if (found == m_programs->endConst()) return nullptr; \
        IProgram* program = dynamic_cast<IProgram*>(found->m_second); \
        if (program != nullptr && addRef) program->addRef(); \
        return program; \
    } \
    const IHashMapOfObjects<String>* Class::getPrograms() const { return m_programs; } \
    IHashMapOfObjects<String>* Class::getMutablePrograms(bool_t addRef) \
    { \
        IHashMapOfObjects<String>* programs = ensurePrograms(); \
        if (programs != nullptr && addRef) programs->addRef(); \
        return programs; \
    } \
    void Class::clearPrograms() { releasePrograms(); } \
    /* The copy holds clones of the source's programs (the map's clone is deep). */ \
    void Class::copyPrograms(const Class* p_src) \
    { \
        releasePrograms(); \
        if (p_src->m_programs != nullptr) \
            m_programs = dynamic_cast<IHashMapOfObjects<String>*>(p_src->m_programs->clone()); \
    }

#endif
