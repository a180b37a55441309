// The members that the project classes hold by one counted reference: made on demand, cleared,
// cloned for a deep copy, read and written as single objects.
#ifndef QOR_PROJECT_PROJECT_MEMBERS_H
#define QOR_PROJECT_PROJECT_MEMBERS_H

#include "qor_api_core.h"
#include "qor_objectReference.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

// The levels of a project class besides its operations, each running its base level first.
#define QOR_DECLARE_CLASS_LEVELS(Class) \
    void init_This(); \
    void release_This(); \
    void copy_Backwards(const Class* p_src); \
    bool_t readSerialized_Backwards(IDeserializer* deserializer); \
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                     bool_t& headerFlag);

// Class version 100 and T as the value type of a class template Class<T>.
#define QOR_DEFINE_SCALAR_CLASS_VERSION(Class) \
    template <typename T> \
    unsigned int Class<T>::getClassVersion() const \
    { \
        return 100; \
    } \
    template <typename T> \
    VariableTypeEnum Class<T>::getClassVariableTypeEnum() const \
    { \
        return qor_getVariableTypeEnum<T>(nullptr); \
    } \
    template <typename T> \
    unsigned long Class<T>::getClassVariableTypeSize() const \
    { \
        return sizeof(T); \
    }

namespace qor {

// The member, made with create() when missing (create may give null: the creators' own messages
// say why); with a reference added for the caller when addRef is set. The flag never prevents the
// creation.
template <class I, class Create>
I* getMutableMember(I*& member, bool_t addRef, Create&& create)
{
    if (member == nullptr) member = create();
    if (member != nullptr && addRef) member->addRef();
    return member;
}

// The member made through the creator of its interface.
template <class I>
I* getMutableMember(I*& member, bool_t addRef)
{
    return getMutableMember(member, addRef, [] { return qor_createObject<I>(); });
}

// Drops the holder's reference and leaves null.
template <class I>
void clearMember(I*& member)
{
    if (member == nullptr) return;
    member->release();
    member = nullptr;
}

// Holds value in place of the member: the new owner is taken before the old one is dropped, so
// storing the member's own object again keeps it alive.
template <class I>
void setMember(I*& member, I* value)
{
    if (value != nullptr) value->addRef();
    if (member != nullptr) member->release();
    member = value;
}

// Drops the holder's reference, leaving the pointer to the caller (who resets or overwrites it).
template <class I>
void releaseMember(I* member)
{
    if (member != nullptr) member->release();
}

// A clone of the source's member for the holder, or null.
template <class I>
I* cloneMember(const I* source)
{
    if (source == nullptr) return nullptr;
    IObject* copy = source->clone();
    I* result = dynamic_cast<I*>(copy);
    if (result == nullptr && copy != nullptr) copy->release();
    return result;
}

// Reads a held object of interface I under key into member (a forced class name for data whose
// class cannot be made, empty for none). An object read replaces the held one.
template <class I>
bool_t readMemberObject(IDeserializer* deserializer, const String& key, I*& member, const String& forceType)
{
    bool_t found = 0;
    I* read = nullptr;
    if (!readSingleObject(deserializer, key, found, &read, forceType)) return 0;
    if (found) {
        releaseMember(member);
        member = read;
    }
    return 1;
}

// One held-object key of a level: declared in the header pass (the out-flag set first), written in
// the element (or binary) pass, a null member as a null reference.
template <class I>
bool_t writeMemberObject(ISerializer* serializer, const String& key, I* member, bool_t propertyPass,
                         bool_t headerPass, bool_t& headerFlag)
{
    if (headerPass) {
        headerFlag = 1;
        return writeHeaderSingleObject(serializer, key, member, headerFlag);
    }
    if (!isElementPass(propertyPass)) return 1;
    return writeSingleObject(serializer, key, member);
}

// Re-targets a reference whose GUID the map replaces: the new GUID, marked dirty; the object it
// resolved stays bound until its holder resolves the new GUID. A null GUID is never looked up.
inline void retargetGUIDReference(ObjectGUIDReference& reference, HashMap<guid_t, guid_t>& oldToNew)
{
    const guid_t& old = reference.getGUID();
    if (old == guid_t{}) return;
    auto found = oldToNew.find(old);
    if (found == oldToNew.end()) return;
    reference.setGUID(found->m_second);
    reference.setDirty(1);
}

} // namespace qor

#endif
