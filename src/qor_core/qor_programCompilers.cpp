#include "qor_programCompilers.h"

namespace qor {

// The copy of the level below: the object level alone (a program binary parser's copy does not
// share the source's input, unlike a plain binary parser's), or the base class's whole chain.
#define QOR_COPY_OBJECT_LEVEL(Base, p_src) Object::copy_This(p_src)
#define QOR_COPY_BASE_CHAIN(Base, p_src) Base::copy_Backwards(p_src)

#define QOR_DEFINE_PROGRAM_TOOL(Class, member, Base, Interface, classGUID, COPY_BASE) \
    QOR_DEFINE_COMPANION_LIFETIME(Class, member) \
    QOR_DEFINE_OBJECT_COPY_IDENTITY(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_WALKS(Class, Base) \
    void Class::copy_Backwards(const Class* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        COPY_BASE(Base, p_src); \
    } \
    Class##Reserved* Class::get##Class##Reserved() const { return m_##member##Reserved; }
QOR_PROGRAM_TOOL_CLASSES(QOR_DEFINE_PROGRAM_TOOL)
#undef QOR_DEFINE_PROGRAM_TOOL

// The executor defaults: nothing is kept, nothing is found, nothing runs.
bool_t Executor::insertMethod(const MethodInfo&) { return 0; }

bool_t Executor::removeMethod(const String&) { return 0; }

const MethodInfo* Executor::getMethod(const String&) const { return nullptr; }

void Executor::clearMethods() {}

const MethodInfo* Executor::getMethodFromBuild(const String&) const { return nullptr; }

bool_t Executor::build() { return 0; }

bool_t Executor::exec() { return 0; }

} // namespace qor
